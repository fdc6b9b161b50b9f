// Output folders of import and generate.
#include "cli/Folder.h"

#include "cli/Command.h"
#include "platform/Errors.h"

#include <filesystem>

// Creates a folder unless one is there; the error_code overloads keep filesystem exceptions out,
// so a failed creation surfaces as FileCreateError.
void CreateFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return;
    if (std::filesystem::exists(path, error))
        throw UsageError("-o: not a folder: " + path);
    std::filesystem::create_directories(path, error);
    if (error)
        throw FileCreateError(path);
}
