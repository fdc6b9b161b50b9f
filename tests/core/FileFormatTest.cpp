// The puzzle file: what is written, what is read, and what is rejected unchanged.
#include "Fixtures.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

const TLineList kNumberPlace =
    Lines({"[BASIC]",    "DIMENSION=4",  "ALPHABET=ABCD", "[CONDITIONS]", "A---", "-B--", "----",
           "-D--",       "DIAGONALS=NO", "[NUMBERPLACE]", "AABB",         "AABB", "CCDD", "CCDD",
           "[SOLUTION]", "ACDB",         "DBAC",          "BACD",         "CDBA", "[END]"});

// Everything a puzzle shows: its file with progress, its mode and its tints.
std::string Snapshot(const TPuzzle& p) {
    TLineList lines;
    p.SaveToLines(lines, true);
    return lines.Text() + "mode " + std::to_string(p.Mode) + " tints " + Tints(p);
}

// A puzzle in Edit mode that differs from everything the files below hold.
TPuzzle Previous() {
    TPuzzle p = MakePuzzle("XYZ");
    p.SetLineMagic(true);
    p.SetMagicSum(-3);
    p.SetHasSolution(true);
    SetRows(p, {"X--", "---", "--Z"});
    return p;
}

TLineList Replace(const TLineList& lines, int index, const std::string& text) {
    TLineList out;
    for (int i = 0; i < lines.Count(); ++i)
        out.Add(i == index ? text : lines[i]);
    return out;
}

} // namespace

TEST(FileFormat, TheSmallestFileLoadsIntoPlayMode) {
    TPuzzle p = Previous();
    const TLoadResult result = p.LoadFromLines(Lines(
        {"[BASIC]", "DIMENSION=1", "ALPHABET=Q", "[CONDITIONS]", "-", "DIAGONALS=NO", "[END]"}));
    ASSERT_TRUE(result.Loaded);
    EXPECT_EQ(result.Reason(), "");
    EXPECT_EQ(p.Dim, 1);
    EXPECT_EQ(p.Alphabet, "Q");
    EXPECT_EQ(p.Mode, modePlay);
    EXPECT_FALSE(p.NumberPlace || p.LineMagic || p.HasSolution || p.Diagonals || p.NumbersAlphabet);
    EXPECT_EQ(Rows(p)[0], "-");
    EXPECT_EQ(Tints(p), "G");
}

TEST(FileFormat, WritingAndReadingGiveTheSameFile) {
    TPuzzle p;
    ASSERT_TRUE(p.LoadFromLines(kNumberPlace).Loaded);
    EXPECT_TRUE(p.NumberPlace);
    EXPECT_TRUE(p.HasSolution);
    EXPECT_EQ(p.Areas, Grid({"AABB", "AABB", "CCDD", "CCDD"}));
    EXPECT_TRUE(p.Board.Cells[0][1].RightEdge); // area borders
    EXPECT_EQ(p.Board.Cells[0][0].FontColor, clBlue);
    TLineList written;
    p.SaveToLines(written, false);
    EXPECT_EQ(written.Lines(), kNumberPlace.Lines());

    // Every section, a negative magic sum, numbers, a progress row with a cleared given.
    const TLineList all =
        Lines({"[BASIC]",     "DIMENSION=3",   "NUMBERS=123",   "[CONDITIONS]", "1--", "---",
               "--3",         "DIAGONALS=YES", "[NUMBERPLACE]", "112",          "132", "332",
               "[LINEMAGIC]", "MAGICSUM=-4",   "120",           "000",          "300", "[SOLUTION]",
               "123",         "231",           "312",           "[PROGRESS]",   "-2-", "---",
               "--3",         "[END]"});
    TPuzzle q;
    ASSERT_TRUE(q.LoadFromLines(all).Loaded);
    EXPECT_EQ(q.Links, (TIntGrid{{1, 2, 0}, {0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(q.MagicSum, -4);
    EXPECT_TRUE(q.NumbersAlphabet && q.Diagonals && q.LineMagic && q.NumberPlace);
    EXPECT_EQ(Rows(q), (std::vector<std::string>{"-2-", "---", "--3"}));
    EXPECT_EQ(q.Givens[0][0], '1'); // Reset brings the given back
    EXPECT_EQ(q.Buffer, Grid({"-2-", "---", "--3"}));
    // With both sections the inner marks show the line-magic pairs, not the area borders.
    EXPECT_TRUE(q.Board.Cells[0][0].RightEdge);
    EXPECT_FALSE(q.Board.Cells[0][1].RightEdge);
    EXPECT_TRUE(q.Board.Cells[0][2].RightEdge); // the outline stays marked
    p.SaveToLines(written, true);
    q.SaveToLines(written, true);
    EXPECT_EQ(written.Lines(), all.Lines());
}

TEST(FileFormat, EmptyCellsAndTheDashSymbol) {
    TPuzzle p = MakePuzzle("-*");
    SetRows(p, {"*-", "--"});
    p.SetMode(modePlay);
    TLineList lines;
    p.SaveToLines(lines, false);
    EXPECT_EQ(lines[2], "ALPHABET=-*");
    EXPECT_EQ(lines[4], "*-");
    ASSERT_TRUE(p.LoadFromLines(Replace(lines, 5, "  ")).Loaded); // a space is empty too
    EXPECT_EQ(p.Givens, Grid({"*-", "--"}));
}

TEST(FileFormat, LenientWhereTheFormatAllows) {
    TLineList lines = Replace(kNumberPlace, 1, "DIMENSION= 4");
    lines = Replace(lines, 2, "ALPHABET=ABCDEFG");
    lines = Replace(lines, 4, "A---xyz");
    lines.Add("anything after the end");
    TPuzzle p;
    ASSERT_TRUE(p.LoadFromLines(lines).Loaded);
    EXPECT_EQ(p.Alphabet, "ABCD");
    EXPECT_EQ(p.Givens[0], "A   ");
}

// The malformed files themselves are the bad-input table's (tests/core/BadInputTest.cpp), read
// from real files; here, how the reader reports to its callers: a rejection as a result with
// its line, a conversion or short-line error as an exception carrying its line, and neither
// changes the puzzle.
TEST(FileFormat, RejectionsAreResultsAndErrorsAreExceptionsWithTheirLine) {
    const TLineList noEnd = Lines({"[BASIC]", "DIMENSION=2", "NUMBERS=12", "[CONDITIONS]", "--",
                                   "--", "DIAGONALS=NO", "[End]"});
    TPuzzle p = Previous();
    const std::string before = Snapshot(p);
    const TLoadResult rejected = p.LoadFromLines(noEnd);
    EXPECT_FALSE(rejected.Loaded);
    EXPECT_EQ(rejected.Line, 7);
    EXPECT_EQ(rejected.Reason(), "line 8: expected \"[NUMBERPLACE]\", \"[LINEMAGIC]\", "
                                 "\"[SOLUTION]\", \"[PROGRESS]\" or \"[END]\"");
    EXPECT_EQ(Snapshot(p), before);

    try {
        p.LoadFromLines(Replace(noEnd, 5, "-"));
        ADD_FAILURE() << "a short givens row was read";
    } catch (const IndexRangeError& e) {
        EXPECT_EQ(e.Line(), 5);
    }
    try {
        p.LoadFromLines(Replace(noEnd, 1, "DIMENSION=2 "));
        ADD_FAILURE() << "a dimension with a blank after it was read";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'2 ' is not a valid integer value");
        EXPECT_EQ(e.Line(), 1);
    }
    EXPECT_EQ(Snapshot(p), before);
}

// Letters side by side on a Line Magic board cannot be added up, so the candidate tints cannot
// be made: the file loads all the same, the bar allowing nothing, and what is written of it
// reads back. (Such a file was refused with the conversion error, although the writer writes
// it from a puzzle the program can reach.)
TEST(FileFormat, LettersInALineMagicPuzzleLoadWithNothingAllowed) {
    const TLineList letters =
        Lines({"[BASIC]", "DIMENSION=2", "NUMBERS=AB", "[CONDITIONS]", "-A", "--", "DIAGONALS=NO",
               "[LINEMAGIC]", "MAGICSUM=3", "10", "00", "[END]"});
    TPuzzle p = Previous();
    ASSERT_TRUE(p.LoadFromLines(letters).Loaded);
    EXPECT_TRUE(p.LineMagic);
    EXPECT_EQ(p.Mode, modePlay);
    EXPECT_EQ(Tints(p), "RR");
    ClickBar(p, 0);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"-A", "--"}));

    TLineList written;
    p.SaveToLines(written, false);
    EXPECT_EQ(written.Lines(), letters.Lines());
    TPuzzle q;
    ASSERT_TRUE(q.LoadFromLines(written).Loaded);
    EXPECT_EQ(Snapshot(q), Snapshot(p));
}

// The tints of a loaded puzzle are made for the board as loaded, progress included, so that no
// entry from the bar breaks a rule against the player's symbols.
TEST(FileFormat, TheTintsOfALoadedPuzzleSeeItsProgress) {
    TPuzzle p;
    ASSERT_TRUE(p.LoadFromLines(
                     Lines({"[BASIC]", "DIMENSION=3", "ALPHABET=123", "[CONDITIONS]", "---", "--1",
                            "---", "DIAGONALS=NO", "[PROGRESS]", "-2-", "--1", "---", "[END]"}))
                    .Loaded);
    EXPECT_EQ(Tints(p), "GRG"); // for (0,0): 2 stands in its row
    ClickBar(p, 1);
    EXPECT_EQ(Rows(p)[0], "-2-");
    EXPECT_TRUE(p.CheckRules(true));
}
