// Any text given to the one-line puzzle reader, under any layout: it makes a puzzle or says why
// not, never anything else; a puzzle it makes can be right, writes a file the puzzle file reader
// loads, and exports to a line that reads back to the same givens.
#include "engine/FileFormat.h"
#include "engine/Puzzle.h"
#include "platform/LineList.h"
#include "tools/LineFormat.h"
#include "tools/Problems.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The first byte chooses the layout; the first line is the puzzle, the second the areas or
// the block shape, the third the alphabet.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    TLineList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    TLineLayout layout;
    layout.Diagonals = (data[0] & 4) != 0;
    layout.Alphabet = lines[2];
    switch (data[0] & 3) {
    case 1:
        layout.NoAreas = true;
        break;
    case 2:
        if (!ParseBlocks(lines[1], layout.BlockRows, layout.BlockColumns))
            return 0;
        break;
    case 3:
        layout.Areas = lines[1];
        break;
    default:
        break;
    }

    TPuzzleRecord puzzle;
    std::string why;
    if (!PuzzleFromLine(lines[0], layout, puzzle, why)) {
        if (why.empty())
            std::abort(); // refused without a reason
        return 0;
    }
    if (!FindProblems(puzzle).empty())
        std::abort(); // a puzzle that cannot be right was made

    TLineList file;
    WritePuzzleLines(puzzle, nullptr, file);
    TPuzzle loaded;
    if (!loaded.LoadFromLines(file).Loaded || loaded.Givens != puzzle.Givens)
        std::abort(); // the file does not load back

    // Exported as it will be imported again, leaving out what the line cannot carry.
    TLineExport how;
    how.Areas = layout.Areas;
    how.Lossy = true;
    std::string line;
    if (!LineFromPuzzle(loaded, how, line, why))
        return 0; // symbols the line cannot carry
    TPuzzleRecord again;
    if (!PuzzleFromLine(line, layout, again, why) || again.Givens != puzzle.Givens)
        std::abort(); // the exported line does not read back
    return 0;
}
