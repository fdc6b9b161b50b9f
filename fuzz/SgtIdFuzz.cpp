// Any text given to the reader of sgt-solo ids: a puzzle or the reason why not; a puzzle it makes
// can be right and writes the very same id again, which reads back to the same puzzle.
#include "FuzzChecks.h"

#include "tools/Problems.h"
#include "tools/SgtId.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string id(reinterpret_cast<const char*>(data), size);
    TPuzzleRecord puzzle;
    std::string why;
    if (!PuzzleFromSgtId(id, puzzle, why)) {
        Require(!why.empty(), "an id refused without a reason");
        return 0;
    }
    Require(FindProblems(puzzle).empty(), "a puzzle that cannot be right was made");
    std::string written;
    Require(SgtIdFromPuzzle(puzzle, false, written, why), "a puzzle read does not write an id");
    TPuzzleRecord back;
    Require(PuzzleFromSgtId(written, back, why) && back.Givens == puzzle.Givens &&
                back.Areas == puzzle.Areas && back.NumberPlace == puzzle.NumberPlace &&
                back.Diagonals == puzzle.Diagonals,
            "a written id does not read back");
    std::string again;
    Require(SgtIdFromPuzzle(back, false, again, why) && again == written,
            "an id read back writes otherwise");
    return 0;
}
