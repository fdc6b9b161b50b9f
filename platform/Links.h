// Links on the way to a file the program writes: followed as the system follows them, except a
// link that another user planted in a shared sticky folder (such as /tmp), which is never
// followed, whether it stands for the file, for its folder or for any folder above.
#pragma once

#include <string>
#include <sys/stat.h>

// The protected_symlinks rule: a link in a sticky folder that others may write is followed
// only when it belongs to the follower or to the folder's owner, so that nobody can plant a
// link there that turns a write into one of their choosing.
bool MayFollow(const std::string& link, const struct stat& info);

// Walks the folder's path part by part, following its links as the system does; raises
// FileCreateError naming `named` for a link that MayFollow refuses, or for too many links.
// A part that is missing ends the walk: nothing beyond it can be followed.
void CheckFolderLinks(const std::string& folder, const std::string& named);

// What a write to `path` replaces: the path itself, or the file its links lead to.
struct TTarget {
    std::string Path;
    bool Exists = false;
    struct stat Info {};
};

// Follows the links of the path, its folders' included (CheckFolderLinks), to what a write
// replaces: FileCreateError for a link that may not be followed, a dangling link and a loop.
TTarget Resolve(const std::string& path);
