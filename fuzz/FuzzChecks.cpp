// The requirements the fuzz harnesses check after every step.
#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns a broken expectation into an abort, so a run stops at the first one. The other checks here
// all end in Require, which returns silently when its condition holds and otherwise prints the
// reason before aborting. The dimension check measures every grid and field against the puzzle's
// own Dim, while the read-back check saves, loads and saves again on copies, leaving its arguments
// untouched.
void Require(bool condition, const char* reason) {
    if (condition)
        return;
    std::fprintf(stderr, "requirement failed: %s\n", reason);
    std::abort();
}

namespace {

bool FieldOf(const TRectField& field, int rows, int cols) {
    if (field.Rows != rows || field.Cols != cols || int(field.Cells.size()) != rows)
        return false;
    for (const auto& row : field.Cells)
        if (int(row.size()) != cols)
            return false;
    return field.SelRow >= 0 && field.SelRow < rows && field.SelCol >= 0 && field.SelCol < cols;
}

} // namespace

void RequireWithinDimension(const TPuzzle& p) {
    const int n = p.Dim;
    Require(n >= 1 && n <= 10, "a dimension out of 1 to 10");
    Require(int(p.Alphabet.size()) == n, "an alphabet not of the dimension");
    Require(IsSquare(p.Givens, n) && IsSquare(p.Solution, n) && IsSquare(p.Buffer, n) &&
                IsSquare(p.Areas, n) && IsSquare(p.Links, n),
            "a grid not of the dimension");
    Require(FieldOf(p.Board, n, n), "a board not of the dimension");
    Require(FieldOf(p.AlphabetBar, 1, n), "a bar not of the dimension");
    Require(p.Mode >= modePlay && p.Mode <= modeLMEdit, "no mode");
}

TPuzzle RequireReadsBack(const TPuzzle& p, const TPuzzle& start) {
    TLineList written;
    p.SaveToLines(written, true);
    TPuzzle again = start;
    // Stays false when the load raises, so a PlatformError and a plain rejection fail the same
    // requirement below.
    bool loaded = false;
    try {
        loaded = again.LoadFromLines(written).Loaded;
    } catch (const PlatformError&) {
    }
    Require(loaded, "what was written does not read back");
    TLineList rewritten;
    again.SaveToLines(rewritten, true);
    // Compares the written text only; a caller that needs more than that compares the returned
    // puzzle itself.
    Require(rewritten.Lines() == written.Lines(), "what was read back writes otherwise");
    return again;
}

void RequireBoundedMessage(const PlatformError& error) {
    // A quoted text of at most 40 shown characters and "...", the longest fixed text, and the
    // numbers of an index error.
    Require(std::strlen(error.what()) <= 120, "a message that grows with its input");
}
