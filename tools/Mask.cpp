// The mask file's reader and writer.
#include "tools/Mask.h"

#include "platform/Errors.h"

namespace {

bool IsMark(char c) {
    return c == '#' || c == 'X' || c == 'x';
}

bool IsOpen(char c) {
    return c == '.' || c == '-';
}

TMaskText Fault(int line, std::string error) {
    TMaskText read;
    read.Line = line;
    read.Error = std::move(error);
    return read;
}

} // namespace

TMaskText ReadMask(const std::string& text, int n) {
    const std::string size = std::to_string(n) + " x " + std::to_string(n);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return Fault(1, "the file starts with a UTF-8 byte order mark, which a mask does not have");
    TMaskText read;
    read.Cells.reserve(std::size_t(n * n));
    int line = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(at, end - at);
        at = end + 1;
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (++line > n)
            return Fault(line, "more than " + std::to_string(n) + " lines; a " + size +
                                   " mask has " + std::to_string(n));
        for (std::size_t c = 0; c < row.size() && int(c) < n; ++c)
            if (!IsMark(row[c]) && !IsOpen(row[c]))
                return Fault(line, "column " + std::to_string(c + 1) + " holds '" +
                                       QuotedText(std::string(1, row[c])) +
                                       "', neither a given's place ('#', 'X' or 'x') nor an "
                                       "open cell ('.' or '-')");
        if (int(row.size()) != n)
            return Fault(line, std::to_string(row.size()) + " characters, " + std::to_string(n) +
                                   " needed for a " + size + " mask");
        for (char c : row)
            read.Cells.push_back(IsMark(c));
    }
    if (line < n)
        return Fault(0, std::to_string(line) + (line == 1 ? " line, " : " lines, ") +
                            std::to_string(n) + " needed for a " + size + " mask");
    read.Ok = true;
    return read;
}

std::string MaskText(const std::vector<bool>& cells, int n) {
    std::string text;
    for (int cell = 0; cell < n * n; ++cell) {
        text += cells[std::size_t(cell)] ? '#' : '.';
        if (cell % n == n - 1)
            text += '\n';
    }
    return text;
}
