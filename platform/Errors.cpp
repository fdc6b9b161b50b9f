// The texts of the platform's errors.
#include "platform/Errors.h"

ConversionError::ConversionError(const std::string& text)
    : PlatformError("'" + text + "' is not a valid integer value"), text_(text) {}

FileOpenError::FileOpenError(const std::string& path) : PlatformError("Cannot open file " + path) {}

FileCreateError::FileCreateError(const std::string& path)
    : PlatformError("Cannot create file " + path) {}

IndexRangeError::IndexRangeError(int index, int length)
    : PlatformError("Character " + std::to_string(index) + " is past the end of a text of " +
                    std::to_string(length) + " characters"),
      index_(index) {}
