// An X window dump read into memory, for the end-to-end test.
#pragma once

#include <QImage>

#include <string>

// Reads an X window dump ("xwd -root") of a true-colour screen; a null image when the file is
// missing or not such a dump.
QImage ReadXwd(const std::string& path);
