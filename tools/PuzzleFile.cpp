// Opening and saving puzzle files through the engine's reader and writer, and the check that
// what is written reads back.
#include "tools/PuzzleFile.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "tools/Problems.h"

namespace {

// The first part of the file that the written text gives back otherwise, or the empty text.
std::string FirstDifference(const TPuzzleRecord& puzzle, const TCharGrid* progress,
                            const TPuzzleFileContents& read) {
    const TPuzzleRecord& back = read.Puzzle;
    if (back.Dim != puzzle.Dim)
        return "the dimension";
    if (back.Alphabet != puzzle.Alphabet || back.NumbersAlphabet != puzzle.NumbersAlphabet)
        return "the alphabet";
    if (back.Givens != puzzle.Givens)
        return "the givens";
    if (back.Diagonals != puzzle.Diagonals)
        return "the diagonals";
    if (back.NumberPlace != puzzle.NumberPlace ||
        (puzzle.NumberPlace && back.Areas != puzzle.Areas))
        return "the areas";
    if (back.LineMagic != puzzle.LineMagic ||
        (puzzle.LineMagic && (back.MagicSum != puzzle.MagicSum || back.Links != puzzle.Links)))
        return "the sums";
    if (back.HasSolution != puzzle.HasSolution ||
        (puzzle.HasSolution && back.Solution != puzzle.Solution))
        return "the solution";
    if (read.HasProgress != (progress != nullptr) ||
        (progress != nullptr && read.Progress != *progress))
        return "the progress";
    return "";
}

bool InGrid(const TCharGrid& grid, char symbol) {
    for (const std::string& row : grid)
        if (row.find(symbol) != std::string::npos)
            return true;
    return false;
}

// Why a part reads back otherwise ("the file" when the reader refuses the text), in the words
// of what the user can change.
std::string Unwritable(const TPuzzleRecord& puzzle, const TCharGrid* progress,
                       const std::string& part) {
    if (puzzle.Alphabet.find_first_of("\r\n") != std::string::npos)
        return "the alphabet holds a line end, which a puzzle file cannot hold";
    if (part == "the givens" || part == "the solution" || part == "the progress") {
        const TCharGrid& grid = part == "the givens"     ? puzzle.Givens
                                : part == "the solution" ? puzzle.Solution
                                                         : *progress;
        if (InGrid(grid, '-'))
            return part + (part == "the givens" ? " hold" : " holds") +
                   " '-', which the file reads as an empty cell";
    }
    if (part == "the file")
        return "the puzzle would not read back from its file";
    return part + " would not read back from the file unchanged";
}

} // namespace

bool IsStandardInput(const std::string& path) {
    return path == "-";
}

std::string InputName(const std::string& path) {
    return IsStandardInput(path) ? "standard input" : PathText(path);
}

void LoadInputLines(const std::string& path, TLineList& lines) {
    if (IsStandardInput(path))
        lines.SetText(ReadStandardInput());
    else
        lines.LoadFromFile(path);
}

TOpenResult OpenPuzzle(const std::string& path, TPuzzle& puzzle, TPuzzleFileContents* contents) {
    TOpenResult result;
    TLineList lines;
    try {
        LoadInputLines(path, lines);
        TPuzzleFileContents read;
        TLoadResult load;
        try {
            load = ReadPuzzleLines(lines, read);
        } catch (const PlatformError& e) {
            if (e.Line() < 0)
                throw;
            load = TLoadResult::Failed(e.Line(), e.what());
        }
        if (load.Loaded) {
            result.Warnings = ForgivenExcess(lines);
            puzzle.Install(read.Puzzle, read.HasProgress ? &read.Progress : nullptr);
            if (contents != nullptr)
                *contents = std::move(read);
            result.Loaded = true;
            return result;
        }
        result.Line = load.Line + 1;
        result.Reason = load.Error.empty() ? "expected " + load.Expected : load.Error;
        const std::string detail = ReadErrorDetail(lines, load.Line);
        if (!detail.empty())
            result.Reason += "; " + detail;
        result.Error = InputName(path) + ":" + std::to_string(result.Line) + ": " + result.Reason;
    } catch (const FileOpenError& e) {
        result.Reason = result.Error = ErrorText(e);
    } catch (const PlatformError& e) {
        result.Reason = ErrorText(e);
        result.Error = InputName(path) + ": " + result.Reason;
    }
    return result;
}

std::string ErrorText(const PlatformError& error) {
    return error.Reason().empty() ? error.what()
                                  : error.what() + std::string(": ") + error.Reason();
}

void PuzzleFileLines(const TPuzzleRecord& puzzle, const TCharGrid* progress, TLineList& lines) {
    WritePuzzleLines(puzzle, progress, lines);
    // Read back from the text exactly as it goes into the file.
    TLineList back;
    back.SetText(lines.Text());
    TPuzzleFileContents read;
    std::string part;
    try {
        const TLoadResult load = ReadPuzzleLines(back, read);
        part = load.Loaded ? FirstDifference(puzzle, progress, read) : "the file";
    } catch (const PlatformError&) {
        part = "the file";
    }
    if (!part.empty())
        throw TUnwritablePuzzle(Unwritable(puzzle, progress, part));
}

void SavePuzzle(const TPuzzleRecord& puzzle, const TCharGrid* progress, const std::string& path) {
    TLineList lines;
    PuzzleFileLines(puzzle, progress, lines);
    lines.SaveToFile(path);
}

bool IsPuzzleFile(const std::string& path) {
    const std::string start = ReadFileStart(path, 8);
    return start == "[BASIC]\r" || start == "[BASIC]\n" || start == "[BASIC]";
}
