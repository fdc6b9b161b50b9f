// Following links on the way to a write, with the protected_symlinks rule on every part.
#include "platform/Links.h"

#include "platform/Errors.h"
#include "platform/FileCalls.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

const char* const kForeignLink =
    "a link of another user in a shared sticky folder, which is not followed";
// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

// The text of the link, or false with errno set.
bool ReadLink(const std::string& link, std::string& to) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n < 0)
        return false;
    to.assign(buffer, std::size_t(n));
    return true;
}

// `folder` and `name` as one path; `folder` empty for a path relative to the working folder.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

} // namespace

bool MayFollow(const std::string& link, const struct stat& info) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
}

void CheckFolderLinks(const std::string& folder, const std::string& named) {
    // `walked` is the part of the path already followed, `rest` what is left of it; a link
    // met on the way puts its text before the rest.
    std::string walked = folder.compare(0, 1, "/") == 0 ? "/" : "";
    std::string rest = folder;
    int links = 0;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        const std::string next = Join(walked, part);
        struct stat info {};
        if (part != ".." && ::lstat(next.c_str(), &info) != 0)
            return; // the write's own call meets the missing or closed part with its reason
        if (part == ".." || !S_ISLNK(info.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > kMostLinks)
            CannotCreate(named, ELOOP);
        if (!MayFollow(next, info))
            throw FileCreateError(named, kForeignLink);
        std::string to;
        if (!ReadLink(next, to))
            CannotCreate(named, errno);
        if (!to.empty() && to.front() == '/')
            walked = "/";
        rest = rest.empty() ? to : to + "/" + rest;
    }
}

TTarget Resolve(const std::string& path) {
    TTarget target;
    target.Path = path;
    for (int links = 0;; ++links) {
        CheckFolderLinks(FolderOf(target.Path), path);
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
        std::string next;
        if (!ReadLink(target.Path, next))
            CannotCreate(path, errno);
        target.Path = next.front() == '/' ? next : FolderOf(target.Path) + "/" + next;
    }
}
