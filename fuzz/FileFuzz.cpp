// Any bytes through the file calls, on real files: the one writer puts them into a file and
// the reader gives them back; the line list read from the file is that of the text, and saved
// and read again it stays the same, the saved file holding exactly its text. The files live in
// a folder of their own, in memory where the system has /dev/shm, so that flushing them costs
// nothing.
#include "FuzzChecks.h"
#include "platform/Files.h"
#include "platform/LineList.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string scratch; // removed when the fuzzer ends

std::string ScratchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::string pattern =
        ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
         "veltrix-filefuzz-XXXXXX")
            .string();
    Require(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    scratch = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = ScratchFolder() + "/puzzle.vtx";
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    ReplaceFile(path, bytes);
    Require(ReadWholeFile(path) == bytes, "a file that reads back otherwise");

    TLineList lines;
    lines.LoadFromFile(path);
    Require(lines.Lines() == SplitLines(bytes), "lines that are not those of the text");
    lines.SaveToFile(path);
    Require(ReadWholeFile(path) == lines.Text(), "a saved file that is not its text");
    TLineList again;
    again.LoadFromFile(path);
    Require(again.Lines() == lines.Lines(), "lines that do not survive a save");
    return 0;
}
