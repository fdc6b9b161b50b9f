// A play of the puzzle: the input up to its first NUL byte is a puzzle file, opened over a
// puzzle of every section in Edit mode; the bytes after it are replayed as what a user does: clicks
// anywhere in the board and the bar with any button, the Edit/Play command through every mode
// (painting areas and marking pairs on the way), copy, paste, reset, show solution, the zoom, the
// completion prompt, the coloured areas, and saving to lines and reading them back. After every
// step: the grids, the board and the bar are of the puzzle's dimension; an entry from the bar into
// a board that keeps the rules keeps them; what is written reads back to the same puzzle; and an
// operation that raises leaves the puzzle as it was (the selection and the bar's tints aside,
// which the click and the failed check set, and a cell that a right click cleared).
#include "FuzzChecks.h"
#include "PuzzleState.h"
#include "RichPuzzle.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The action bytes, taken from the front; past the end every byte reads as 0.
class TActions {
  public:
    TActions(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Remaining() const { return at_ < size_; }
    // A number from 0 to count - 1.
    int Below(int count) { return Remaining() ? data_[at_++] % count : 0; }
    bool Bool() { return Below(2) == 1; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

enum TAction : int {
    actCell,     // a click in the middle of a board cell
    actPoint,    // a click on any pixel of the board or the bar, edges and frames included
    actBar,      // a click in the middle of a bar cell
    actEditPlay, // the Edit/Play command
    actReset,    // Reset, Enter, F2
    actCopy,     // the popup menu's Copy
    actPaste,    // and Paste
    actSolution, // Show Solution, enabled while a solution is stored
    actZoom,     // the plus and minus keys
    actComplete, // the completion prompt, answered Cancel: the solution is stored
    actColored,  // the Settings dialog's coloured areas
    actReload,   // save to lines and open them again
    actCount
};

// How the window would place the fields: the fuzzer's picture is small, so the zoom is too.
constexpr int kMaxZoom = 3;
// Actions replayed from one input at most: every step is checked in full, so short plays keep
// the runs many and varied.
constexpr int kMaxActions = 64;

TMouseButton Button(TActions& in) {
    const int b = in.Below(6);
    return b < 3 ? TMouseButton::Left : b < 5 ? TMouseButton::Right : TMouseButton::Middle;
}

// One action. Returns true when it was a click that may have entered a symbol from the bar.
bool Act(TPuzzle& p, TActions& in) {
    const int side = CellSide(p.Scale);
    switch (in.Below(actCount)) {
    case actCell: {
        const TPoint at = p.Board.CellCenter(in.Below(p.Dim), in.Below(p.Dim));
        p.ClickAt(at.X, at.Y, Button(in));
        return false;
    }
    case actPoint: {
        const int x = p.Left - 2 + in.Below(p.Dim * side + 5);
        const int y = p.Top - 2 + in.Below((p.Dim + 1) * side + 7);
        p.ClickAt(x, y, Button(in));
        return true;
    }
    case actBar: {
        const TPoint at = p.AlphabetBar.CellCenter(0, in.Below(p.Dim));
        p.ClickAt(at.X, at.Y, TMouseButton::Left);
        return true;
    }
    case actEditPlay:
        p.EditPlayStep();
        return false;
    case actReset:
        p.ResetToGivens();
        return false;
    case actCopy:
        p.CopyBoard();
        return false;
    case actPaste:
        p.PasteBoard();
        return false;
    case actSolution:
        if (p.GetHasSolution())
            p.ShowStoredSolution();
        return false;
    case actZoom:
        p.SetZoom(1 + in.Below(kMaxZoom));
        p.SetPosition(10, 10);
        p.DrawFields();
        return false;
    case actComplete:
        if (p.IsComplete() && p.GetMode() == modePlay) {
            p.SetHasSolution(true);
            p.StoreSolution();
        }
        return false;
    case actColored:
        p.SetColoredAreas(in.Bool());
        return false;
    default: { // actReload
        TLineList lines;
        p.SaveToLines(lines, in.Bool());
        Require(p.LoadFromLines(lines).Loaded, "a saved puzzle that does not open");
        return false;
    }
    }
}

// Whether the board keeps every rule; no answer when the rule check cannot be made.
int Consistent(const TPuzzle& p) {
    try {
        return p.CheckRules(true) ? 1 : 0;
    } catch (const PlatformError&) {
        return -1;
    }
}

// After an operation that raised: the puzzle's content as it was, but for the one cell that a
// right click cleared before its tints failed, which stays cleared.
void RequireAsItWas(const TPuzzle& p, const TCharGrid& board, const std::string& before) {
    TPuzzle seen = p;
    seen.SetCanvas(nullptr);
    bool cleared = false;
    for (int r = 0; r < p.Dim; ++r)
        for (int c = 0; c < p.Dim; ++c) {
            const char was = board[std::size_t(r)][std::size_t(c)];
            const char now = p.BoardLetter(r, c);
            if (now == was)
                continue;
            const bool clearable =
                p.GetMode() == modeEdit || p.Givens[std::size_t(r)][std::size_t(c)] == ' ';
            Require(!cleared && now == ' ' && clearable,
                    "an operation that raised changed the board");
            cleared = true;
            seen.SetBoardLetter(r, c, was);
        }
    Require(PuzzleContent(seen) == before, "an operation that raised changed the puzzle");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TRichPuzzle rich;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(input.find('\0'), size);
    TActions in(data + std::min(end + 1, size), size - std::min(end + 1, size));

    TPuzzle p = rich.Puzzle;
    p.SetPosition(10, 10);
    const std::string content = PuzzleContent(p);
    TLineList file;
    file.SetText(input.substr(0, end));
    try {
        if (!p.LoadFromLines(file).Loaded)
            Require(PuzzleContent(p) == content, "a rejected file changed the puzzle");
    } catch (const PlatformError&) {
        Require(PuzzleContent(p) == content, "a file that raised changed the puzzle");
    }

    for (int step = 0; step < kMaxActions && in.Remaining(); ++step) {
        const std::string before = PuzzleContent(p);
        const TCharGrid board = p.BoardLetters();
        const bool entering = p.GetMode() == modePlay || p.GetMode() == modeEdit;
        const int wasConsistent = Consistent(p);
        bool clicked = false;
        try {
            clicked = Act(p, in);
        } catch (const PlatformError&) {
            RequireAsItWas(p, board, before);
        }
        RequireWithinDimension(p);
        if (clicked && entering && wasConsistent == 1 && p.BoardLetters() != board)
            Require(Consistent(p) == 1, "an entry from the bar broke a rule");
        RequireReadsBack(p, rich.Puzzle);
    }
    return 0;
}
