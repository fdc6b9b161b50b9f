// The output folder of the commands that write many files.
#pragma once

#include <string>

// Makes the folder and its parents when missing. UsageError when the path is something else
// than a folder; FileCreateError when it cannot be made.
void CreateFolder(const std::string& path);
