// Any bytes through the file calls, on real files: the one writer puts them into a file and
// the reader gives them back; the line list read from the file is that of the text, and saved
// and read again it stays the same, the saved file holding exactly its text. Then the rewrite in
// place: without a limit it leaves exactly the new bytes in the same file; under a write limit
// chosen by the first byte it leaves the new bytes, or fails and leaves the old ones whole,
// whether it fails while reserving space or after the first bytes changed. The files live in a
// folder of their own, in memory where the system has /dev/shm, so that flushing them costs
// nothing.
#include "FuzzChecks.h"
#include "platform/Files.h"
#include "platform/LineList.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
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
    // A write beyond the limit then fails with "File too large" rather than end the fuzzer.
    std::signal(SIGXFSZ, SIG_IGN);
    return pattern;
}

ino_t Inode(const std::string& path) {
    struct stat info {};
    Require(::stat(path.c_str(), &info) == 0, "the file is gone");
    return info.st_ino;
}

// The rewrite in place under a write limit of `limit` bytes, lifted again before anything else
// is written; whether it succeeded.
bool RewriteWithin(const std::string& path, const std::string& bytes, rlim_t limit) {
    struct rlimit old {};
    Require(::getrlimit(RLIMIT_FSIZE, &old) == 0, "no write limit to read");
    struct rlimit small = old;
    small.rlim_cur = std::min(limit, old.rlim_max);
    Require(::setrlimit(RLIMIT_FSIZE, &small) == 0, "no write limit to set");
    bool done = true;
    try {
        RewriteFileInPlace(path, bytes);
    } catch (const FileCreateError&) {
        done = false;
    }
    Require(::setrlimit(RLIMIT_FSIZE, &old) == 0, "the write limit stays");
    return done;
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

    // In place: the halves of the bytes swapped, longer or shorter than the saved text.
    const std::string swapped = bytes.substr(size / 2) + bytes.substr(0, size / 2);
    const ino_t inode = Inode(path);
    RewriteFileInPlace(path, swapped);
    Require(ReadWholeFile(path) == swapped, "a rewrite in place that reads back otherwise");
    Require(Inode(path) == inode, "a rewrite in place that made another file");

    // Then the bytes over the swapped ones, as long, under a limit that the first byte sets:
    // past the end of both the overwrite fails half way, and the old bytes must be back.
    if (size > 0) {
        const rlim_t limit = rlim_t(data[0]) * 4;
        const bool done = RewriteWithin(path, bytes, limit);
        Require(done == (size <= limit), "a rewrite in place that ignored the write limit");
        Require(ReadWholeFile(path) == (done ? bytes : swapped),
                "a failed rewrite in place that did not put the old bytes back");
    }
    return 0;
}
