// Reading files whole and replacing them safely, on the POSIX file calls.
#include "platform/Files.h"

#include "platform/Errors.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kNotRegular = "Not a regular file";
const char* const kTooLarge = "larger than 16 MiB";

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
    bool Close() {
        if (fd_ < 0)
            return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_ = -1;
};

std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? SystemReason(EISDIR) : kNotRegular;
}

[[noreturn]] void CannotCreate(const std::string& path, int error) {
    throw FileCreateError(path, SystemReason(error));
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the owner and group of the one it replaces, as far as the process may:
// root gives both; a user keeps a group it belongs to; anything else stays as the file was made.
bool KeepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
}

// Makes the rename itself survive a power cut. A folder the process may not read cannot be
// opened to be flushed; the file's own bytes are flushed already. Returns 0 or the error.
int FlushFolder(const std::string& folder) {
    TDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid())
        return 0;
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// The file's own descriptor: truncate, write, flush. A failure here can leave it short, which
// is why this is only the way out when the folder takes no temporary file.
void RewriteInPlace(TDescriptor& file, const std::string& path, const std::string& bytes) {
    if (::ftruncate(file.Get(), 0) != 0 || !WriteAll(file.Get(), bytes) ||
        ::fsync(file.Get()) != 0 || !file.Close())
        CannotCreate(path, errno);
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Looked at before it is opened, as opening some devices already does something; opened
    // without waiting, so a pipe swapped in meanwhile cannot hold the program either.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw FileOpenError(path, SystemReason(errno));
    if (!S_ISREG(info.st_mode))
        throw FileOpenError(path, NotRegularReason(info.st_mode));
    TDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!in.Valid() || ::fstat(in.Get(), &info) != 0)
        throw FileOpenError(path, SystemReason(errno));
    if (!S_ISREG(info.st_mode))
        throw FileOpenError(path, NotRegularReason(info.st_mode));
    if (std::uintmax_t(info.st_size) > LargestReadFile)
        throw FileOpenError(path, kTooLarge);

    std::string content;
    content.reserve(std::size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileOpenError(path, SystemReason(errno));
        }
        if (n == 0)
            return content;
        content.append(buffer, std::size_t(n));
        if (content.size() > LargestReadFile) // it grew while being read
            throw FileOpenError(path, kTooLarge);
    }
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
    // What is to be replaced: the path, or the file a link at the path leads to.
    std::string target = path;
    struct stat old {};
    bool exists = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            char resolved[PATH_MAX];
            if (::stat(path.c_str(), &old) != 0 || ::realpath(path.c_str(), resolved) == nullptr)
                CannotCreate(path, errno); // a dangling link or a loop
            target = resolved;
        }
        if (!S_ISREG(old.st_mode))
            throw FileCreateError(path, NotRegularReason(old.st_mode));
        exists = true;
    } else if (errno != ENOENT) {
        CannotCreate(path, errno);
    }

    // An existing file must be one the process may write; it stays open for the case that the
    // folder takes no temporary file. Opened without waiting and without following a link, in
    // case something else was put at its place meanwhile.
    TDescriptor existing;
    if (exists) {
        existing.Reset(
            ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (!existing.Valid() || ::fstat(existing.Get(), &old) != 0)
            CannotCreate(path, errno);
        if (!S_ISREG(old.st_mode))
            throw FileCreateError(path, NotRegularReason(old.st_mode));
    }

    // A short name, so that a target name of the longest length still has a temporary beside.
    const std::string folder = FolderOf(target);
    std::string temp = folder + "/.vtx-XXXXXX";
    TDescriptor out(::mkostemp(&temp[0], O_CLOEXEC));
    if (!out.Valid()) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM)) {
            RewriteInPlace(existing, path, bytes);
            return;
        }
        CannotCreate(path, error);
    }
    existing.Close();

    if (exists)
        KeepOwner(out.Get(), old);
    const mode_t mode = exists ? mode_t(old.st_mode & 07777) : NewFileMode();
    if (!WriteAll(out.Get(), bytes) || ::fchmod(out.Get(), mode) != 0 || ::fsync(out.Get()) != 0 ||
        !out.Close() || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        CannotCreate(path, error);
    }
    if (const int error = FlushFolder(folder))
        CannotCreate(path, error);
}

bool CreateFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    if (std::filesystem::exists(path, error))
        return false;
    std::filesystem::create_directories(path, error);
    if (error)
        throw FileCreateError(path, SystemReason(error.value()));
    return true;
}
