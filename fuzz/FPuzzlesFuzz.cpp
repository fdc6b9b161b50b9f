// Any text given to the f-puzzles reader (JSON, a link or compressed data): a puzzle or the reason
// why not; a puzzle it makes can be right and writes JSON, and a link, that read back to it; and
// any text compressed as lz-string does decompresses to itself.
#include "FuzzChecks.h"

#include "tools/FPuzzles.h"
#include "tools/LzString.h"
#include "tools/Problems.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why, unpacked;
    Require(DecompressFromBase64(CompressToBase64(text), unpacked, why) && unpacked == text,
            "compressed text does not decompress to itself");
    if (!DecompressFromBase64(text, unpacked, why))
        Require(!why.empty(), "compressed data refused without a reason");

    TPuzzleRecord puzzle;
    if (!PuzzleFromFPuzzles(text, puzzle, why)) {
        Require(!why.empty(), "JSON refused without a reason");
        return 0;
    }
    Require(FindProblems(puzzle).empty(), "a puzzle that cannot be right was made");
    std::string json;
    if (!FPuzzlesFromPuzzle(puzzle, false, json, why))
        return 0; // areas that are the rows, which read back as none
    for (const std::string& form : {json, FPuzzlesLink(json)}) {
        TPuzzleRecord back;
        Require(PuzzleFromFPuzzles(form, back, why) && back.Givens == puzzle.Givens &&
                    back.Areas == puzzle.Areas && back.Diagonals == puzzle.Diagonals &&
                    back.LineMagic == puzzle.LineMagic && back.Links == puzzle.Links &&
                    back.MagicSum == puzzle.MagicSum && back.Solution == puzzle.Solution,
                "written JSON does not read back");
    }
    return 0;
}
