// The one way vtx writes a picture or a document: whole, or not at all.
#pragma once

#include <QByteArray>

#include <string>

// Writes the bytes through the program's one writer (ReplaceFile): the target is either the
// old file or the new one, never a part; an existing file keeps its owner and mode, a link is
// followed, and what is not a regular file is refused. FileCreateError, with the system's
// reason, when it cannot.
void WriteFileWhole(const std::string& path, const QByteArray& bytes);
