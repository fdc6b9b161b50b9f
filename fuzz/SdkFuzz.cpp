// Any text given to the .sdk reader, under any layout: a puzzle or the reason with a line of the
// text; a puzzle it makes can be right and writes rows that read back to the same givens.
#include "FuzzChecks.h"

#include "platform/LineList.h"
#include "tools/Problems.h"
#include "tools/SdkFormat.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::vector<std::string> lines =
        SplitLines(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    TLineLayout layout;
    layout.Diagonals = (data[0] & 1) != 0;
    layout.NoAreas = (data[0] & 2) != 0;
    TPuzzleRecord puzzle;
    std::string why;
    int line = 0;
    if (!PuzzleFromSdk(lines, layout, puzzle, why, line)) {
        Require(!why.empty(), "a file refused without a reason");
        Require(line >= 1 && line <= int(lines.size()) + 1, "a refusal names no line of the file");
        return 0;
    }
    Require(FindProblems(puzzle).empty(), "a puzzle that cannot be right was made");
    TLineExport how;
    how.NoAreas = layout.NoAreas;
    how.Lossy = true;
    std::vector<std::string> rows;
    if (!SdkFromPuzzle(puzzle, how, rows, why))
        return 0; // symbols the rows cannot carry
    TPuzzleRecord back;
    Require(PuzzleFromSdk(rows, layout, back, why, line) && back.Givens == puzzle.Givens,
            "written rows do not read back");
    return 0;
}
