// Any text given to the mask reader of vtx generate --mask, for a size from the first byte: a
// mask of N x N cells or one located reason, against a reference reader written apart from it;
// a mask it reads writes a text that reads back to the same cells.
#include "FuzzChecks.h"
#include "tools/Mask.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The format read another way: the text split at every line end first, then each line judged
// whole. Whether the text is a mask, and its cells when it is.
bool Reference(const std::string& text, int n, std::vector<bool>& cells) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    if (int(lines.size()) != n)
        return false;
    cells.clear();
    for (std::string& row : lines) {
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (int(row.size()) != n || row.find_first_not_of("#Xx.-") != std::string::npos)
            return false;
        for (char c : row)
            cells.push_back(c == '#' || c == 'X' || c == 'x');
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int n = 1 + data[0] % 10;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const TMaskText read = ReadMask(text, n);
    std::vector<bool> cells;
    Require(read.Ok == Reference(text, n, cells), "the reader and the reference disagree");
    if (!read.Ok) {
        Require(read.Cells.empty(), "a refused mask kept cells");
        Require(!read.Error.empty() && read.Error.size() < 200, "no short reason");
        Require(read.Line >= 0 && read.Line <= n + 1, "a reason on a line past the mask");
        return 0;
    }
    Require(read.Cells == cells, "other cells than the reference's");
    const TMaskText again = ReadMask(MaskText(read.Cells, n), n);
    Require(again.Ok && again.Cells == read.Cells, "the written mask does not read back");
    return 0;
}
