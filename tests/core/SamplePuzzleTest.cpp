// The sample puzzles shipped with the program.
#include "engine/Puzzle.h"
#include "platform/LineList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

struct Sample {
    int dim;
    bool diagonals;
    bool numberPlace;
    bool lineMagic;
    bool hasSolution;
    bool hasProgress;
};

} // namespace

// Every sample puzzle loads, has the type its table entry promises, and breaks no rule as
// given; together they show each type, a stored solution and saved progress. (The collection in
// the folders beside them is checked with vtx.)
TEST(SamplePuzzles, EachLoadsWithItsConditions) {
    const std::map<std::string, Sample> samples = {
        {"Veltrix5.vtx", {5, true, false, false, false, true}},
        {"NumberPlace6.vtx", {6, false, true, false, true, false}},
        {"LineMagic5.vtx", {5, true, false, true, false, false}},
    };
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(VELTRIX_DATA_DIR "/Puzzles")) {
        if (entry.is_directory())
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(samples.count(name), 1u) << "a sample without an entry here";
        const Sample& s = samples.at(name);
        seen.insert(name);

        TLineList lines;
        lines.LoadFromFile(entry.path().string());
        TPuzzle p;
        const TLoadResult result = p.LoadFromLines(lines);
        ASSERT_TRUE(result.Loaded) << result.Reason();
        EXPECT_EQ(p.GetMode(), modePlay);
        EXPECT_EQ(p.GetDim(), s.dim);
        EXPECT_EQ(p.GetDiagonals(), s.diagonals);
        EXPECT_EQ(p.GetNumberPlace(), s.numberPlace);
        EXPECT_EQ(p.GetLineMagic(), s.lineMagic);
        EXPECT_EQ(p.GetHasSolution(), s.hasSolution);
        EXPECT_EQ(p.BoardLetters() != p.Givens, s.hasProgress);
        EXPECT_TRUE(p.CheckRules(true));
        EXPECT_FALSE(p.IsComplete());
        if (s.hasSolution) {
            p.ShowStoredSolution();
            EXPECT_TRUE(p.IsComplete());
            EXPECT_TRUE(p.CheckRules(true));
        }
    }
    EXPECT_EQ(seen.size(), samples.size()) << "a listed sample is missing";
}
