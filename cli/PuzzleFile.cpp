// Opening and saving puzzle files through the engine's reader and writer.
#include "cli/PuzzleFile.h"

#include "platform/Errors.h"
#include "platform/LineList.h"

TOpenResult OpenPuzzle(const std::string& path, TPuzzle& puzzle) {
    TOpenResult result;
    TLineList lines;
    try {
        lines.LoadFromFile(path);
    } catch (const FileOpenError& e) {
        result.Reason = result.Error = e.what();
        return result;
    }
    try {
        const TLoadResult load = puzzle.LoadFromLines(lines);
        if (load.Loaded) {
            result.Loaded = true;
            return result;
        }
        result.Line = load.Line + 1;
        result.Reason = "expected " + load.Expected;
        result.Error = path + ":" + std::to_string(result.Line) + ": " + result.Reason;
    } catch (const PlatformError& e) {
        result.Reason = e.what();
        result.Error = path + ": " + result.Reason;
    }
    return result;
}

void SavePuzzle(const TPuzzle& puzzle, const std::string& path, bool withProgress) {
    TLineList lines;
    puzzle.SaveToLines(lines, withProgress);
    lines.SaveToFile(path);
}
