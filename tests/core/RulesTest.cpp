// The rule checker.
#include "Fixtures.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 puzzle of the digits 1 to 4 with these board rows.
TPuzzle Board4(const std::vector<std::string>& rows, bool diagonals = false) {
    TPuzzle p = MakePuzzle("1234");
    p.SetDiagonals(diagonals);
    SetRows(p, rows);
    return p;
}

// Two 2 x 2 areas on top, and a bottom half split into two non-contiguous areas.
const std::vector<std::string> kAreas = {"1122", "1122", "3434", "4343"};

} // namespace

TEST(Rules, EmptyAndWildcardBoards) {
    TPuzzle p = Board4({"----", "----", "----", "----"}, true);
    p.SetNumberPlace(true);
    p.Areas = Grid(kAreas);
    EXPECT_TRUE(p.CheckRules(true));
    EXPECT_FALSE(p.IsComplete());

    SetRows(p, {"****", "****", "****", "****"});
    EXPECT_TRUE(p.IsComplete());
    EXPECT_TRUE(p.CheckRules(false));
}

TEST(Rules, RowsColumnsAndDiagonals) {
    const struct {
        std::vector<std::string> rows;
        bool diagonals;
        bool passes;
    } cases[] = {
        {{"12--", "----", "----", "----"}, true, true},
        {{"1-1-", "----", "----", "----"}, false, false}, // row
        {{"--3-", "----", "--3-", "----"}, false, false}, // column
        {{"Z--Z", "----", "----", "----"},
         false,
         false}, // symbols outside the alphabet conflict too
        {{"*--*", "*---", "----", "----"}, false, true}, // the wildcard never conflicts
        {{"1---", "-1--", "----", "----"}, false, true},
        {{"1---", "-1--", "----", "----"}, true, false}, // main diagonal
        {{"---2", "----", "-2--", "----"}, true, false}, // anti-diagonal
        {{"---2", "----", "-2--", "----"}, false, true},
        {{"1234", "3412", "4321", "2143"}, true, true},
    };
    for (const auto& c : cases) {
        const TPuzzle p = Board4(c.rows, c.diagonals);
        EXPECT_EQ(p.CheckRules(true), c.passes)
            << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
}

TEST(Rules, AreasCountOnlyAlphabetSymbols) {
    TPuzzle p = Board4({"----", "----", "-1--", "--1-"});
    p.Areas = Grid(kAreas);
    EXPECT_TRUE(p.CheckRules(false)); // areas off

    p.SetNumberPlace(true);
    // (2,1) and (3,2) share no row or column, but lie in area '4'.
    EXPECT_FALSE(p.CheckAreas());

    SetRows(p, {"----", "----", "-Z--", "--Z-"}); // not in the alphabet: no area conflict
    EXPECT_TRUE(p.CheckAreas());
    SetRows(p, {"----", "----", "-*--", "--*-"});
    EXPECT_TRUE(p.CheckAreas());

    p.Areas[3][2] = ' '; // a cell in no area plays no part
    SetRows(p, {"----", "----", "-1--", "--1-"});
    EXPECT_TRUE(p.CheckAreas());
}

TEST(Rules, LineMagicJudgesFilledPairsByTheirMarks) {
    TPuzzle p = MakePuzzle("12345");
    p.SetLineMagic(true);
    p.SetMagicSum(5);
    p.Links[0][0] = 1; // (0,0)-(0,1) marked
    const struct {
        std::string row0;
        bool passes;
    } cases[] = {
        {"23---", true},  {"24---", false}, // marked: must sum
        {"2----", true},                    // one empty cell: not judged
        {"-14--", false}, {"-13--", true},  // unmarked: must not sum
    };
    for (const auto& c : cases) {
        SetRows(p, {c.row0, "-----", "-----", "-----", "-----"});
        EXPECT_EQ(p.CheckRules(true), c.passes) << c.row0;
    }

    p.Links[0][0] = 7; // counts as no mark for both pairs
    SetRows(p, {"23---", "-----", "-----", "-----", "-----"});
    EXPECT_FALSE(p.CheckLineMagic());
    SetRows(p, {"2----", "3----", "-----", "-----", "-----"});
    EXPECT_FALSE(p.CheckLineMagic());

    p.Links[0][0] = 2; // the lower pair is marked
    EXPECT_TRUE(p.CheckLineMagic());
}

TEST(Rules, MarksThatNameNoPairAreIgnored) {
    TPuzzle p = MakePuzzle("12");
    p.SetLineMagic(true);
    p.SetMagicSum(3);
    SetRows(p, {"14", "24"});
    p.Links = {{0, 1}, {2, 3}};       // right of the last column, below the last row
    EXPECT_FALSE(p.CheckLineMagic()); // (0,0)-(1,0) sums to 3 unmarked
    SetRows(p, {"13", "45"});
    EXPECT_TRUE(p.CheckLineMagic());

    TPuzzle one = MakePuzzle("7");
    one.SetLineMagic(true);
    one.Links[0][0] = 0;
    SetRows(one, {"7"});
    EXPECT_TRUE(one.CheckRules(true));
    EXPECT_TRUE(one.IsComplete());
}

TEST(Rules, ConversionErrorNamesTheLeftOrUpperSymbolAndComesLast) {
    TPuzzle p = MakePuzzle("ABC");
    p.SetLineMagic(true);
    p.SetMagicSum(5);
    SetRows(p, {"AB-", "---", "---"});
    try {
        p.CheckRules(true);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'A' is not a valid integer value");
    }
    EXPECT_NO_THROW(p.CheckRules(false));

    SetRows(p, {"5B-", "---", "---"});
    EXPECT_THROW(p.CheckRules(true), ConversionError);

    // A row conflict is found before the line-magic rule is reached.
    SetRows(p, {"AA-", "---", "---"});
    EXPECT_FALSE(p.CheckRules(true));
}
