// The puzzle file: writing a puzzle to lines and the all-or-nothing reader.
#include "engine/Puzzle.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

namespace {

const char* const kBasic = "[BASIC]";
const char* const kDimension = "DIMENSION=";
const char* const kAlphabet = "ALPHABET=";
const char* const kNumbers = "NUMBERS=";
const char* const kConditions = "[CONDITIONS]";
const char* const kDiagonalsYes = "DIAGONALS=YES";
const char* const kDiagonalsNo = "DIAGONALS=NO";
const char* const kNumberPlace = "[NUMBERPLACE]";
const char* const kLineMagic = "[LINEMAGIC]";
const char* const kMagicSum = "MAGICSUM=";
const char* const kSolution = "[SOLUTION]";
const char* const kProgress = "[PROGRESS]";
const char* const kEnd = "[END]";

std::string Quoted(const char* keyword) {
    return std::string("\"") + keyword + "\"";
}

// A givens, solution or progress row: "-" for an empty cell.
std::string SymbolRow(const std::string& symbols) {
    std::string row = symbols;
    for (char& s : row)
        if (s == ' ')
            s = '-';
    return row;
}

// Characters 1 to n of a givens, solution or progress row; "-" and the space are empty.
std::string ReadSymbolRow(const std::string& line, int n) {
    std::string row(std::size_t(n), ' ');
    for (int c = 0; c < n; ++c) {
        const char s = CharAt(line, c + 1);
        row[std::size_t(c)] = s == '-' ? ' ' : s;
    }
    return row;
}

std::string ReadAreaRow(const std::string& line, int n) {
    std::string row(std::size_t(n), ' ');
    for (int c = 0; c < n; ++c)
        row[std::size_t(c)] = CharAt(line, c + 1);
    return row;
}

std::vector<std::int32_t> ReadLinkRow(const std::string& line, int n) {
    std::vector<std::int32_t> row(std::size_t(n), 0);
    for (int c = 0; c < n; ++c)
        row[std::size_t(c)] = StrToInt(std::string(1, CharAt(line, c + 1)));
    return row;
}

// The lines of a file as the reader takes them, remembering the last one taken, so that an
// error met on it can say where.
class TLineReader {
  public:
    explicit TLineReader(const TLineList& lines) : lines_(lines) {}
    const std::string& operator[](int i) {
        at_ = i;
        return lines_[i];
    }
    int At() const { return at_; }

  private:
    const TLineList& lines_;
    int at_ = 0;
};

} // namespace

// Everything a puzzle file carries, read in full before the puzzle is touched.
struct TLoadedPuzzle {
    int Dim = 0;
    std::string Alphabet;
    bool NumbersAlphabet = false;
    TCharGrid Givens;
    bool Diagonals = false;
    bool NumberPlace = false;
    TCharGrid Areas;
    bool LineMagic = false;
    std::int32_t MagicSum = 0;
    TIntGrid Links;
    bool HasSolution = false;
    TCharGrid Solution;
    bool HasProgress = false;
    TCharGrid Progress;
};

void TPuzzle::SaveToLines(TLineList& lines, bool withProgress) const {
    lines.Clear();
    lines.Add(kBasic);
    lines.Add(kDimension + IntToStr(Dim));
    lines.Add((NumbersAlphabet ? kNumbers : kAlphabet) + Alphabet);
    lines.Add(kConditions);
    for (int r = 0; r < Dim; ++r)
        lines.Add(SymbolRow(Givens[r]));
    lines.Add(Diagonals ? kDiagonalsYes : kDiagonalsNo);
    if (NumberPlace) {
        lines.Add(kNumberPlace);
        for (int r = 0; r < Dim; ++r)
            lines.Add(Areas[r]);
    }
    if (LineMagic) {
        lines.Add(kLineMagic);
        lines.Add(kMagicSum + IntToStr(MagicSum));
        for (int r = 0; r < Dim; ++r) {
            std::string row;
            for (int c = 0; c < Dim; ++c)
                row += IntToStr(Links[r][c]);
            lines.Add(row);
        }
    }
    if (HasSolution) {
        lines.Add(kSolution);
        for (int r = 0; r < Dim; ++r)
            lines.Add(SymbolRow(Solution[r]));
    }
    if (withProgress) {
        lines.Add(kProgress);
        for (const std::string& row : BoardLetters())
            lines.Add(SymbolRow(row));
    }
    lines.Add(kEnd);
}

// Phase 1: the whole text into `in`, nothing of the puzzle touched.
static TLoadResult ReadPuzzle(TLineReader& lines, TLoadedPuzzle& in) {
    if (lines[0] != kBasic)
        return TLoadResult::Rejected(0, Quoted(kBasic));
    if (!StartsWith(lines[1], kDimension))
        return TLoadResult::Rejected(1, Quoted(kDimension) + " and the dimension");
    const int n = StrToInt(lines[1].substr(10));
    if (n < 1 || n > 10)
        return TLoadResult::Rejected(1, "a dimension from 1 to 10");
    in.Dim = n;

    const std::string& alphabet = lines[2];
    int first;
    if (StartsWith(alphabet, kAlphabet)) {
        first = 10;
    } else if (StartsWith(alphabet, kNumbers)) {
        first = 9;
        in.NumbersAlphabet = true;
    } else {
        return TLoadResult::Rejected(2, Quoted(kAlphabet) + " or " + Quoted(kNumbers));
    }
    for (int i = 0; i < n; ++i)
        in.Alphabet += CharAt(alphabet, first + i);

    if (lines[3] != kConditions)
        return TLoadResult::Rejected(3, Quoted(kConditions));
    for (int r = 0; r < n; ++r)
        in.Givens.push_back(ReadSymbolRow(lines[4 + r], n));

    if (lines[n + 4] == kDiagonalsYes)
        in.Diagonals = true;
    else if (lines[n + 4] != kDiagonalsNo)
        return TLoadResult::Rejected(n + 4, Quoted(kDiagonalsYes) + " or " + Quoted(kDiagonalsNo));

    // The optional sections, each probed once, in their order.
    int line = n + 5;
    if (lines[line] == kNumberPlace) {
        in.NumberPlace = true;
        for (int r = 0; r < n; ++r)
            in.Areas.push_back(ReadAreaRow(lines[line + 1 + r], n));
        line += n + 1;
    }
    if (lines[line] == kLineMagic) {
        if (!StartsWith(lines[line + 1], kMagicSum))
            return TLoadResult::Rejected(line + 1, Quoted(kMagicSum) + " and the magic sum");
        in.LineMagic = true;
        in.MagicSum = StrToInt(lines[line + 1].substr(9));
        for (int r = 0; r < n; ++r)
            in.Links.push_back(ReadLinkRow(lines[line + 2 + r], n));
        line += n + 2;
    }
    if (lines[line] == kSolution) {
        in.HasSolution = true;
        for (int r = 0; r < n; ++r)
            in.Solution.push_back(ReadSymbolRow(lines[line + 1 + r], n));
        line += n + 1;
    }
    if (lines[line] == kProgress) {
        in.HasProgress = true;
        for (int r = 0; r < n; ++r)
            in.Progress.push_back(ReadSymbolRow(lines[line + 1 + r], n));
        line += n + 1;
    }
    if (lines[line] != kEnd) {
        // Only the sections that may still follow can stand here.
        std::string expected;
        auto offer = [&](bool found, const char* keyword) {
            if (!found)
                expected += Quoted(keyword) + ", ";
        };
        offer(in.NumberPlace || in.LineMagic || in.HasSolution || in.HasProgress, kNumberPlace);
        offer(in.LineMagic || in.HasSolution || in.HasProgress, kLineMagic);
        offer(in.HasSolution || in.HasProgress, kSolution);
        offer(in.HasProgress, kProgress);
        if (!expected.empty()) {
            expected.erase(expected.size() - 2);
            expected += " or ";
        }
        return TLoadResult::Rejected(line, expected + Quoted(kEnd));
    }
    return TLoadResult::Success();
}

TLoadResult TPuzzle::LoadFromLines(const TLineList& lines) {
    TLoadedPuzzle in;
    TLineReader reader(lines);
    TLoadResult result;
    try {
        result = ReadPuzzle(reader, in);
    } catch (PlatformError& e) {
        e.SetLine(reader.At());
        throw;
    }
    if (result.Loaded)
        ApplyLoaded(in);
    return result;
}

TLoadResult TPuzzle::LoadFromFile(TLineList& lines, const std::string& path) {
    lines.LoadFromFile(path);
    try {
        return LoadFromLines(lines);
    } catch (const PlatformError& e) {
        if (e.Line() < 0)
            throw;
        return TLoadResult::Failed(e.Line(), e.what());
    }
}

void TPuzzle::ApplyLoaded(const TLoadedPuzzle& in) {
    // Built on a copy without a drawing surface, which takes the puzzle's place when complete;
    // the caller redraws.
    TCanvas* const canvas = Canvas;
    TPuzzle next = *this;
    next.SetCanvas(nullptr);

    next.NewEmpty(in.Dim);
    next.Alphabet = in.Alphabet;
    next.Givens = in.Givens;
    next.HasSolution = in.HasSolution;
    if (in.HasSolution)
        next.Solution = in.Solution;
    next.NumberPlace = in.NumberPlace;
    if (in.NumberPlace) {
        next.Areas = in.Areas;
        next.MarkAreaBorders();
    }
    next.LineMagic = false; // until the tints, below
    if (in.LineMagic) {
        next.MagicSum = in.MagicSum;
        next.Links = in.Links;
        next.MarksFromLinks();
    }
    next.Diagonals = in.Diagonals;
    next.NumbersAlphabet = in.NumbersAlphabet;
    next.SetZoom(next.Scale);
    next.ShowAlphabet();
    // The givens onto the board, for SetMode to take them back as the givens; it resets the
    // board to them with their colours (and tints that the end of this makes again).
    next.SetBoardLetters(next.Givens);
    next.SetMode(modePlay);
    next.TintAreas();
    if (in.HasProgress)
        next.SetBoardLetters(in.Progress);
    next.CopyBoard();

    // The candidate tints are the one step that judges the line-magic rule, which letters side
    // by side on a Line Magic board cannot pass. So the rule is switched on only now, and the
    // tints are made for the board as loaded, progress included (the steps above made them
    // for the givens alone); when they cannot be made, the bar allows nothing, as after a click
    // whose check fails. Every file the writer writes thus reads back.
    next.LineMagic = in.LineMagic;
    try {
        next.ShowCandidates();
    } catch (const ConversionError&) {
    }

    *this = std::move(next);
    SetCanvas(canvas);
}

std::string TLoadResult::Reason() const {
    if (Loaded)
        return "";
    return "line " + std::to_string(Line + 1) + ": " +
           (Error.empty() ? "expected " + Expected : Error);
}
