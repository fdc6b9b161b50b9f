// Units as players name them: boxes and areas numbered in reading order of their first cell,
// whatever symbols mark them in the file.
#include "rules/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TLayout {
    const char* What;
    const char* Alphabet;
    std::vector<std::string> Areas;
    // The name of the area of each cell, row by row.
    std::vector<std::string> Names;
};

const TLayout kLayouts[] = {
    {"blocks marked backwards",
     "ABCDEF",
     {"FFFEEE", "FFFEEE", "DDDCCC", "DDDCCC", "BBBAAA", "BBBAAA"},
     {"box 1", "box 2", "box 3", "box 4", "box 5", "box 6"}},
    {"tall blocks marked in column order",
     "1234",
     {"1133", "1133", "2244", "2244"},
     {"box 1", "box 2", "box 3", "box 4"}},
    {"irregular areas",
     "1234",
     {"3334", "1344", "1124", "1222"},
     {"area 1", "area 2", "area 3", "area 4"}},
    {"blocks of two shapes are no boxes",
     "1234",
     {"1122", "1122", "3444", "3444"},
     {"area 1", "area 2", "area 3", "area 4"}},
    {"ten areas, the tenth last",
     "0123456789",
     {"0000011111", "0000011111", "2222233333", "2222233333", "4444455555", "4444455555",
      "6666677777", "6666677777", "8888899999", "8888899999"},
     {"box 1", "box 2", "box 3", "box 4", "box 5", "box 6", "box 7", "box 8", "box 9", "box 10"}},
};

} // namespace

TEST(UnitNames, AreasAreNumberedInReadingOrderOfTheirFirstCell) {
    for (const TLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.What);
        const int n = int(layout.Areas.size());
        const TUnitTable units(n, layout.Alphabet, false, true, layout.Areas);
        // Each name in the list, in reading order of the areas' first cells.
        std::vector<std::string> seen;
        for (int cell = 0; cell < n * n; ++cell)
            for (int unit : units.UnitsOf(cell))
                if (units.Kind(unit) == TUnitTable::TKind::Area) {
                    const std::string name = UnitName(units, unit);
                    if (std::find(seen.begin(), seen.end(), name) == seen.end())
                        seen.push_back(name);
                    EXPECT_EQ(units.AreaLabelled(units.AreaLabel(unit)), unit);
                }
        EXPECT_EQ(seen, layout.Names);
    }
}

TEST(UnitNames, LinesAndDiagonalsKeepTheirNames) {
    const TUnitTable units(4, "1234", true, false, {});
    EXPECT_EQ(UnitName(units, 2), "row 3");
    EXPECT_EQ(UnitName(units, 5), "column 2");
    EXPECT_EQ(UnitName(units, units.FirstDiagonal()), "the main diagonal");
    EXPECT_EQ(UnitName(units, units.FirstDiagonal() + 1), "the anti-diagonal");
}
