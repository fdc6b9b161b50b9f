// How our levels agree with sgt-solo's: reads the game ids sgt-solo made at one level (one a
// line, as `sgt-solo --generate 300 3x3dL` prints them) and counts the level we give each.
// bench/sgt-agreement runs it over every level and kind.
//   sgt-solo --generate 300 3x3de | grade_agreement extreme [--show]
#include "search/Grading.h"

#include "tools/SgtId.h"

#include <iomanip>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    using namespace Search;
    TLevel expected = TLevel::Trivial;
    if (argc < 2 || !ParseLevel(argv[1], expected)) {
        std::cerr << "usage: grade_agreement LEVEL [--show] < ids\n";
        return 2;
    }
    const bool show = argc > 2 && std::string(argv[2]) == "--show";
    int counts[levelCount] = {};
    int total = 0;
    int ungraded = 0;
    for (std::string id; std::getline(std::cin, id);) {
        if (id.empty())
            continue;
        TPuzzleRecord record;
        std::string why;
        if (!PuzzleFromSgtId(id, record, why)) {
            std::cerr << id << ": " << why << "\n";
            return 1;
        }
        const TRuleSet rules(record);
        const TGradeResult result = GradeBoard(rules, record.Givens);
        ++total;
        if (result.Status != TGradeStatus::Graded) {
            ++ungraded;
            std::cout << "not graded: " << id << ": " << result.Message << "\n";
            continue;
        }
        ++counts[int(result.Level)];
        if (show && result.Level != expected)
            std::cout << LevelName(result.Level) << " (" << TechniqueName(result.Hardest)
                      << "): " << id << "\n";
    }
    std::cout << LevelName(expected) << ": " << total << " ids";
    for (int l = 0; l < levelCount; ++l)
        if (counts[l] > 0)
            std::cout << ", " << LevelName(TLevel(l)) << " " << counts[l];
    if (ungraded > 0)
        std::cout << ", not graded " << ungraded;
    const int agree = counts[int(expected)];
    std::cout << "; agreement " << std::fixed << std::setprecision(1)
              << (total > 0 ? 100.0 * agree / total : 0.0) << "%\n";
    return 0;
}
