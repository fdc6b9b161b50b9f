// Reading files whole and writing them safely, on the POSIX file calls.
#include "platform/Files.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kNotRegular = "Not a regular file";
const char* const kTooLarge = "larger than 16 MiB";
const char* const kForeignLink =
    "a link of another user in a shared sticky folder, which is not followed";

// The writer's temporary files: this prefix and six letters or digits (mkostemp's).
const std::string kTemporaryPrefix = ".vtx-";
constexpr std::size_t kTemporarySuffix = 6;
constexpr std::time_t kStaleAfter = std::time_t(24) * 60 * 60;
// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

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

// Writes the bytes from `done` on at the same offset of the file; `done` says how far it came.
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

// The whole file through its descriptor, from the start.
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

bool IsTemporaryName(const char* name) {
    const std::string text = name;
    if (text.size() != kTemporaryPrefix.size() + kTemporarySuffix ||
        text.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0)
        return false;
    return std::all_of(
        text.begin() + std::ptrdiff_t(kTemporaryPrefix.size()), text.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
}

// Each folder is looked through once a run: a batch writes many files into one folder.
void RemoveStaleTemporariesOnce(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> done;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!done.insert(folder).second)
            return;
    }
    RemoveStaleTemporaries(folder);
}

// The protected_symlinks rule: a link in a sticky folder that others may write is followed
// only when it belongs to the follower or to the folder's owner.
bool MayFollow(const std::string& link, const struct stat& info) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
}

// What a write to `path` replaces: the path itself, or the file its links lead to.
struct TTarget {
    std::string Path;
    bool Exists = false;
    struct stat Info {};
};

TTarget Resolve(const std::string& path) {
    TTarget target;
    target.Path = path;
    for (int links = 0;; ++links) {
        if (::lstat(target.Path.c_str(), &target.Info) != 0) {
            if (errno == ENOENT && links == 0)
                return target;
            CannotCreate(path, errno); // a dangling link among others
        }
        if (!S_ISLNK(target.Info.st_mode)) {
            target.Exists = true;
            return target;
        }
        if (links == kMostLinks)
            CannotCreate(path, ELOOP);
        if (!MayFollow(target.Path, target.Info))
            throw FileCreateError(path, kForeignLink);
        char to[PATH_MAX];
        const ssize_t n = ::readlink(target.Path.c_str(), to, sizeof to - 1);
        if (n < 0)
            CannotCreate(path, errno);
        const std::string next(to, std::size_t(n));
        target.Path = next.front() == '/' ? next : FolderOf(target.Path) + "/" + next;
    }
}

// A temporary file beside the target, with a short name, so that a target name of the longest
// length still has a temporary beside it.
std::string MakeTemporary(const std::string& folder, TDescriptor& out) {
    std::string temp = folder + "/" + kTemporaryPrefix + std::string(kTemporarySuffix, 'X');
    out.Reset(::mkostemp(&temp[0], O_CLOEXEC));
    return temp;
}

// Writes the temporary file, gives it its mode and flushes it; removes it on failure.
void FillTemporary(TDescriptor& out, const std::string& temp, const std::string& path,
                   const std::string& bytes, mode_t mode) {
    if (!WriteAll(out.Get(), bytes) || ::fchmod(out.Get(), mode) != 0 || ::fsync(out.Get()) != 0 ||
        !out.Close()) {
        const int error = errno;
        ::unlink(temp.c_str());
        CannotCreate(path, error);
    }
}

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

// Everything up to the end of what `fd` gives, at most LargestReadFile bytes (a file that grows
// while it is read, a pipe that never ends: FileOpenError naming `name`).
std::string ReadToEnd(int fd, const std::string& name, std::size_t expected) {
    std::string content;
    content.reserve(expected);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileOpenError(name, SystemReason(errno));
        }
        if (n == 0)
            return content;
        content.append(buffer, std::size_t(n));
        if (content.size() > LargestReadFile)
            throw FileOpenError(name, kTooLarge);
    }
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

    return ReadToEnd(in.Get(), path, std::size_t(info.st_size));
}

std::string ReadStandardInput() {
    return ReadToEnd(STDIN_FILENO, "standard input", 0);
}

std::string ReadFileStart(const std::string& path, std::size_t count) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return "";
    TDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!in.Valid() || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return "";
    std::string start(count, '\0');
    ssize_t n;
    do
        n = ::read(in.Get(), &start[0], count);
    while (n < 0 && errno == EINTR);
    start.resize(n > 0 ? std::size_t(n) : 0);
    return start;
}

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
    RemoveStaleTemporariesOnce(folder);
    TDescriptor out;
    const std::string temp = MakeTemporary(folder, out);
    if (!out.Valid()) {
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
        KeepOwner(out.Get(), old);
    FillTemporary(out, temp, path, bytes,
                  target.Exists ? mode_t(old.st_mode & 07777) : NewFileMode());
    if (::rename(temp.c_str(), target.Path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        CannotCreate(path, error);
    }
    if (const int error = FlushFolder(folder))
        CannotCreate(path, error);
}

void CreateNewFile(const std::string& path, const std::string& bytes) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        CannotCreate(path, EEXIST);
    if (errno != ENOENT)
        CannotCreate(path, errno);

    const std::string folder = FolderOf(path);
    RemoveStaleTemporariesOnce(folder);
    TDescriptor out;
    const std::string temp = MakeTemporary(folder, out);
    if (!out.Valid())
        CannotCreate(path, errno);
    FillTemporary(out, temp, path, bytes, NewFileMode());
    // Renamed to its name only while nothing stands there; where a file system cannot rename
    // so, a second name for the file does the same, as a link never replaces anything either.
    int error = 0;
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            error = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
        ::unlink(temp.c_str());
    }
    if (error != 0)
        CannotCreate(path, error);
    if (const int flushError = FlushFolder(folder))
        CannotCreate(path, flushError);
}

namespace {

// A file of a group on its way: its temporary, still open, and where it goes.
struct TGroupEntry {
    std::string Target; // the path the temporary is renamed to (a link's end with `replace`)
    std::string Folder;
    std::string Temp;
    TDescriptor Out;
    bool Fallback = false; // written by ReplaceFile on its own
};

// Makes the entry's temporary with the bytes and the mode the file will have; raises
// FileCreateError. With `replace`, an existing file must be a regular file the process may
// write; when its folder takes no new file, the entry falls back to ReplaceFile.
void StartGroupEntry(const TGroupFile& file, bool replace, mode_t newMode, TGroupEntry& entry) {
    const std::string& path = file.Path;
    struct stat old {};
    bool exists = false;
    entry.Target = path;
    if (replace) {
        const TTarget target = Resolve(path);
        entry.Target = target.Path;
        exists = target.Exists;
        old = target.Info;
        if (exists) {
            if (!S_ISREG(old.st_mode))
                throw FileCreateError(path, NotRegularReason(old.st_mode));
            TDescriptor existing(::open(target.Path.c_str(),
                                        O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
            if (!existing.Valid() || ::fstat(existing.Get(), &old) != 0)
                CannotCreate(path, errno);
            if (!S_ISREG(old.st_mode))
                throw FileCreateError(path, NotRegularReason(old.st_mode));
        }
    } else {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0)
            CannotCreate(path, EEXIST);
        if (errno != ENOENT)
            CannotCreate(path, errno);
    }
    entry.Folder = FolderOf(entry.Target);
    RemoveStaleTemporariesOnce(entry.Folder);
    entry.Temp = MakeTemporary(entry.Folder, entry.Out);
    if (!entry.Out.Valid()) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM)) {
            entry.Fallback = true;
            return;
        }
        CannotCreate(path, error);
    }
    if (exists)
        KeepOwner(entry.Out.Get(), old);
    if (!WriteAll(entry.Out.Get(), file.Bytes) ||
        ::fchmod(entry.Out.Get(), exists ? mode_t(old.st_mode & 07777) : newMode) != 0) {
        const int error = errno;
        ::unlink(entry.Temp.c_str());
        CannotCreate(path, error);
    }
}

// Renames the entry's durable temporary to its name: never over anything for a new file.
int RenameGroupEntry(const TGroupEntry& entry, bool replace) {
    int error = 0;
    if (replace) {
        if (::rename(entry.Temp.c_str(), entry.Target.c_str()) != 0)
            error = errno;
    } else if (::renameat2(AT_FDCWD, entry.Temp.c_str(), AT_FDCWD, entry.Target.c_str(),
                           RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            error = ::link(entry.Temp.c_str(), entry.Target.c_str()) == 0 ? 0 : errno;
        ::unlink(entry.Temp.c_str());
        return error;
    }
    if (error != 0)
        ::unlink(entry.Temp.c_str());
    return error;
}

} // namespace

std::vector<std::exception_ptr> WriteFileGroup(const std::vector<TGroupFile>& files, bool replace) {
    std::vector<std::exception_ptr> errors(files.size());
    std::vector<TGroupEntry> entries(files.size());
    auto fail = [&](std::size_t i, int error) {
        if (entries[i].Out.Valid() || !entries[i].Temp.empty())
            ::unlink(entries[i].Temp.c_str());
        entries[i].Out.Close();
        entries[i].Temp.clear();
        errors[i] = std::make_exception_ptr(FileCreateError(files[i].Path, SystemReason(error)));
    };
    auto pending = [&](std::size_t i) { return !errors[i] && !entries[i].Fallback; };

    // The temporaries, written but not yet flushed.
    const mode_t newMode = NewFileMode();
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            StartGroupEntry(files[i], replace, newMode, entries[i]);
        } catch (const FileCreateError&) {
            entries[i].Out.Close();
            entries[i].Temp.clear();
            errors[i] = std::current_exception();
        }
    }
    // One flush for each file system they are on; where that fails, each file's own.
    std::set<dev_t> flushed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        struct stat info {};
        if (!pending(i) || ::fstat(entries[i].Out.Get(), &info) != 0 ||
            flushed.count(info.st_dev) != 0)
            continue;
        if (::syncfs(entries[i].Out.Get()) == 0) {
            flushed.insert(info.st_dev);
            continue;
        }
        for (std::size_t k = i; k < files.size(); ++k) {
            struct stat other {};
            if (pending(k) && ::fstat(entries[k].Out.Get(), &other) == 0 &&
                other.st_dev == info.st_dev && ::fdatasync(entries[k].Out.Get()) != 0)
                fail(k, errno);
        }
        flushed.insert(info.st_dev);
    }
    // Then the names, and each folder once.
    std::set<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!pending(i))
            continue;
        if (!entries[i].Out.Close()) {
            fail(i, errno);
            continue;
        }
        if (const int error = RenameGroupEntry(entries[i], replace)) {
            entries[i].Temp.clear();
            fail(i, error);
            continue;
        }
        folders.insert(entries[i].Folder);
    }
    for (const std::string& folder : folders)
        if (const int error = FlushFolder(folder))
            for (std::size_t i = 0; i < files.size(); ++i)
                if (pending(i) && entries[i].Folder == folder)
                    errors[i] = std::make_exception_ptr(
                        FileCreateError(files[i].Path, SystemReason(error)));
    // A file whose folder takes no new file is rewritten in place, on its own.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!errors[i] && entries[i].Fallback) {
            try {
                ReplaceFile(files[i].Path, files[i].Bytes);
            } catch (const FileCreateError&) {
                errors[i] = std::current_exception();
            }
        }
    return errors;
}

void RewriteFileInPlace(const std::string& path, const std::string& bytes) {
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

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    const std::time_t before = std::time(nullptr) - kStaleAfter;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            (info.st_mode & 07777) != 0600 || info.st_mtime >= before)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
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
