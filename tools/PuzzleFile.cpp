// Opening and saving puzzle files through the engine's reader and writer.
#include "tools/PuzzleFile.h"

#include "engine/FileFormat.h"
#include "platform/Errors.h"
#include "platform/LineList.h"

TOpenResult OpenPuzzle(const std::string& path, TPuzzle& puzzle) {
    TOpenResult result;
    TLineList lines;
    try {
        const TLoadResult load = puzzle.LoadFromFile(lines, path);
        if (load.Loaded) {
            result.Loaded = true;
            return result;
        }
        result.Line = load.Line + 1;
        result.Reason = load.Error.empty() ? "expected " + load.Expected : load.Error;
        result.Error = path + ":" + std::to_string(result.Line) + ": " + result.Reason;
    } catch (const FileOpenError& e) {
        result.Reason = result.Error = ErrorText(e);
    } catch (const PlatformError& e) {
        result.Reason = ErrorText(e);
        result.Error = path + ": " + result.Reason;
    }
    return result;
}

std::string ErrorText(const PlatformError& error) {
    return error.Reason().empty() ? error.what()
                                  : error.what() + std::string(": ") + error.Reason();
}

void SavePuzzle(const TPuzzleRecord& puzzle, const TCharGrid* progress, const std::string& path) {
    TLineList lines;
    WritePuzzleLines(puzzle, progress, lines);
    lines.SaveToFile(path);
}
