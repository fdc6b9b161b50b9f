// The POSIX file calls as the readers and writers of files use them: a descriptor closed on
// every way out, whole reads and writes, a folder's flush, and the errors they raise.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>

// A file descriptor, closed on every way out.
class TDescriptor {
  public:
    TDescriptor() = default;
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() { Close(); }

    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // False, with errno set, when the system reports an error on closing (a delayed write
    // error on some file systems).
    bool Close();

  private:
    int fd_ = -1;
};

// "Is a directory" for a folder, "Not a regular file" for anything else.
std::string NotRegularReason(mode_t mode);

// FileCreateError for the path with the system's reason for `error`.
[[noreturn]] void CannotCreate(const std::string& path, int error);

// Writes the bytes from `done` on at the same offset of the file; `done` says how far it came.
bool WriteAllAt(int fd, const std::string& data, std::size_t& done);
bool WriteAll(int fd, const std::string& data);

// The whole file through its descriptor, from the start, appended to `bytes`.
bool ReadAllAt(int fd, std::string& bytes);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

// Gives the new file the owner and group of the one it replaces, as far as the process may:
// root gives both; a user keeps a group it belongs to; anything else stays as the file was
// made.
bool KeepOwner(int fd, const struct stat& old);

// Makes a rename in the folder survive a power cut. A folder the process may not read cannot
// be opened to be flushed; the file's own bytes are flushed already. Returns 0 or the error.
int FlushFolder(const std::string& folder);
