// The one way vtx writes a picture or a document: whole, or not at all.
#pragma once

#include <QByteArray>

#include <string>

// Writes the bytes to a temporary file in the target's folder, flushes it and renames it over
// the target, so the target is either the old file or the new one, never a part; an existing
// file keeps its permissions, and a link is followed. FileCreateError when it cannot.
void WriteFileWhole(const std::string& path, const QByteArray& bytes);
