// The file calls that the readers and writers share.
#include "platform/FileCalls.h"

#include "platform/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kNotRegular = "Not a regular file";

} // namespace

bool TDescriptor::Close() {
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? SystemReason(EISDIR) : kNotRegular;
}

void CannotCreate(const std::string& path, int error) {
    throw FileCreateError(path, SystemReason(error));
}

bool WriteAllAt(int fd, const std::string& data, std::size_t& done) {
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    return WriteAllAt(fd, data, done);
}

bool ReadAllAt(int fd, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, std::size_t(n));
    }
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

bool KeepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
}

int FlushFolder(const std::string& folder) {
    TDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid())
        return 0;
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}
