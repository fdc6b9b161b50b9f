// Making the folders that outputs go into, without following a planted link.
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/Links.h"

#include <filesystem>

bool CreateFolder(const std::string& path) {
    // The folder and every folder above it are entered as a write would enter them.
    CheckFolderLinks(path, path);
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
