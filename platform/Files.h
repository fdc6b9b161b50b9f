// The whole-file reader and the one writer of every file the program writes.
#pragma once

#include <cstddef>
#include <string>

// The largest file any reader of ours takes whole: no puzzle or settings file comes near it.
constexpr std::size_t LargestReadFile = std::size_t(16) << 20;

// The whole content of a regular file of at most LargestReadFile bytes. FileOpenError, with
// the system's reason, for anything else: a missing or unreadable file, a folder, a device or a
// pipe (never read, so never waited on), a larger file.
std::string ReadWholeFile(const std::string& path);

// The one writer of every file the program writes. It replaces the file whole, or leaves it as
// it was and raises FileCreateError with the system's reason:
// - A link is followed: the file it points to is replaced and the link stays. A dangling link,
//   a link loop, and anything that is not a regular file (a folder, a device, a pipe, a socket)
//   are refused and left untouched; so is a file the process may not write.
// - The bytes go to a temporary file with a short name in the target's folder, which is
//   flushed and renamed over the target, and the folder is flushed after it, so a failed or
//   interrupted save never leaves a half-written file.
// - An existing file keeps its owner, group and mode as far as the process may set them.
// - When the folder refuses new files but the target is a writable regular file, the file is
//   rewritten in place (truncated, written, flushed); only then can a failure leave it short.
void ReplaceFile(const std::string& path, const std::string& bytes);

// Makes a folder and its missing parents; nothing when it is there. False, changing nothing,
// when the path names something that is not a folder; FileCreateError with the system's reason
// when the folder cannot be made.
bool CreateFolder(const std::string& path);
