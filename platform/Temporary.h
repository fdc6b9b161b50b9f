// The writer's temporary files: where a file's new bytes wait until they are whole and flushed.
//
// A temporary has no name while it is written wherever the file system allows it (O_TMPFILE),
// so that a run killed then leaves nothing behind. Otherwise, and for the instant between its
// link and the rename over a file it replaces, it is named ".vtx-partial-" and its own inode
// number in hexadecimal (".vtx-partial-1a2b3c", with ".2" and on after it should that name be
// taken), and its writer holds a lock on it (flock) for as long as the temporary lives. No one
// makes such a name by chance, so a file whose name holds its own inode number and that no
// process locks is a temporary that a killed run left: RemoveAbandonedTemporaries (Files.h)
// removes it, and nothing else.
#pragma once

#include "platform/FileCalls.h"

#include <string>

class TTemporary {
  public:
    // A temporary file in the folder, mode 0600, locked. Valid() is false, with errno set, when
    // the folder takes no new file.
    explicit TTemporary(const std::string& folder);
    // A temporary that was never published is removed.
    ~TTemporary();
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;

    bool Valid() const { return fd_.Valid(); }
    int Fd() const { return fd_.Get(); }
    const std::string& Folder() const { return folder_; }

    // Gives the temporary the path as a new name without replacing anything: 0, or the error
    // (EEXIST when anything stands there, a link included, which is never followed).
    int PublishNew(const std::string& path);
    // Renames the temporary over the path: 0 or the error.
    int PublishOver(const std::string& path);

  private:
    // Names an unnamed temporary by the writer's pattern: 0 or the error.
    int GiveName();
    // Closes the published file: 0 or the error, on which the name is taken back.
    int Finish(const std::string& path);

    std::string folder_;
    std::string name_; // the path of a named temporary; empty while it has none
    TDescriptor fd_;
};

// ".vtx-partial-" followed by `inode` in hexadecimal, and ".N" for N > 0: a temporary's name.
std::string TemporaryName(unsigned long long inode, int take);

// Whether the name is one TemporaryName gives for the inode.
bool IsTemporaryNameOf(const std::string& name, unsigned long long inode);

// RemoveAbandonedTemporaries for the folder, once a run: a batch writes many files into one
// folder.
void RemoveAbandonedTemporariesOnce(const std::string& folder);
