// The one writer: a file replaced whole through a temporary, a new file made whole, and the
// rewrite in place for a folder that takes no new file.
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/FileCalls.h"
#include "platform/Links.h"
#include "platform/Temporary.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Puts the old content back after a failed rewrite: its first `restore` bytes, its length, a
// flush. Returns 0 or the error.
int PutBack(int fd, const std::string& old, std::size_t restore) {
    std::size_t done = 0;
    const std::string head = old.substr(0, restore);
    if (!WriteAllAt(fd, head, done) || ::ftruncate(fd, off_t(old.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

void RewriteThrough(int fd, const std::string& path, const std::string& bytes) {
    std::string old;
    if (!ReadAllAt(fd, old))
        CannotCreate(path, errno);
    // The space first, holes of a sparse file included: here a full disk, a quota or a file size
    // limit fail while every byte is as it was.
    if (!bytes.empty()) {
        int error;
        do
            error = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        while (error == EINTR);
        if (error != 0) {
            struct stat info {};
            if (::fstat(fd, &info) == 0 && info.st_size != off_t(old.size()))
                ::ftruncate(fd, off_t(old.size())); // a reservation that failed part way
            CannotCreate(path, error);
        }
    }
    // Then the new bytes over the old, the cut to length and the flush; `changed` and `cut` say
    // how much of the old content a failure has to put back.
    std::size_t changed = 0;
    bool cut = false;
    int error = 0;
    if (!WriteAllAt(fd, bytes, changed)) {
        error = errno;
    } else if (bytes.size() < old.size()) {
        if (::ftruncate(fd, off_t(bytes.size())) != 0)
            error = errno;
        else
            cut = true;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0)
        return;
    const int again = PutBack(fd, old, cut ? old.size() : std::min(changed, old.size()));
    if (again != 0)
        throw FileCreateError(path, SystemReason(error) + "; the old content could not be put " +
                                        "back: " + SystemReason(again));
    CannotCreate(path, error);
}

// Writes the temporary, gives it its mode and flushes it.
void FillTemporary(TTemporary& temp, const std::string& path, const std::string& bytes,
                   mode_t mode) {
    if (!WriteAll(temp.Fd(), bytes) || ::fchmod(temp.Fd(), mode) != 0 || ::fsync(temp.Fd()) != 0)
        CannotCreate(path, errno);
}

} // namespace

void ReplaceFile(const std::string& path, const std::string& bytes) {
    const TTarget target = Resolve(path);
    struct stat old = target.Info;
    if (target.Exists && !S_ISREG(old.st_mode))
        throw FileCreateError(path, NotRegularReason(old.st_mode));

    // An existing file must be one the process may write; it stays open for the case that the
    // folder takes no temporary file, readable if it may be, so that its old bytes can be put
    // back should that rewrite fail. Opened without waiting and without following a link, in
    // case something else was put at its place meanwhile.
    TDescriptor existing;
    bool readable = true;
    if (target.Exists) {
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        existing.Reset(::open(target.Path.c_str(), O_RDWR | flags));
        if (!existing.Valid() && errno == EACCES) {
            readable = false;
            existing.Reset(::open(target.Path.c_str(), O_WRONLY | flags));
        }
        if (!existing.Valid() || ::fstat(existing.Get(), &old) != 0)
            CannotCreate(path, errno);
        if (!S_ISREG(old.st_mode))
            throw FileCreateError(path, NotRegularReason(old.st_mode));
    }

    const std::string folder = FolderOf(target.Path);
    RemoveAbandonedTemporariesOnce(folder);
    TTemporary temp(folder);
    if (!temp.Valid()) {
        const int error = errno;
        if (target.Exists && (error == EACCES || error == EPERM)) {
            if (!readable)
                CannotCreate(path, EACCES);
            RewriteThrough(existing.Get(), path, bytes);
            if (!existing.Close())
                CannotCreate(path, errno);
            return;
        }
        CannotCreate(path, error);
    }
    existing.Close();

    if (target.Exists)
        KeepOwner(temp.Fd(), old);
    FillTemporary(temp, path, bytes, target.Exists ? mode_t(old.st_mode & 07777) : NewFileMode());
    if (const int error = temp.PublishOver(target.Path))
        CannotCreate(path, error);
    if (const int error = FlushFolder(folder))
        CannotCreate(path, error);
}

void CreateNewFile(const std::string& path, const std::string& bytes) {
    const std::string folder = FolderOf(path);
    CheckFolderLinks(folder, path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        CannotCreate(path, EEXIST);
    if (errno != ENOENT)
        CannotCreate(path, errno);

    RemoveAbandonedTemporariesOnce(folder);
    TTemporary temp(folder);
    if (!temp.Valid())
        CannotCreate(path, errno);
    FillTemporary(temp, path, bytes, NewFileMode());
    // Named only while nothing stands there.
    if (const int error = temp.PublishNew(path))
        CannotCreate(path, error);
    if (const int error = FlushFolder(folder))
        CannotCreate(path, error);
}

void RewriteFileInPlace(const std::string& path, const std::string& bytes) {
    CheckFolderLinks(FolderOf(path), path);
    TDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0)
        CannotCreate(path, errno);
    if (!S_ISREG(info.st_mode))
        throw FileCreateError(path, NotRegularReason(info.st_mode));
    RewriteThrough(file.Get(), path, bytes);
    if (!file.Close())
        CannotCreate(path, errno);
}
