// The errors the platform raises, each with the text the user is shown.
#pragma once

#include <stdexcept>
#include <string>

// The errors the platform raises. Each carries the text the user is shown.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that is not an integer.
class ConversionError : public PlatformError {
  public:
    explicit ConversionError(const std::string& text);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// A file that cannot be opened for reading.
class FileOpenError : public PlatformError {
  public:
    explicit FileOpenError(const std::string& path);
};

// A file that cannot be created or written.
class FileCreateError : public PlatformError {
  public:
    explicit FileCreateError(const std::string& path);
};

// A character read past the end of a text.
class IndexRangeError : public PlatformError {
  public:
    IndexRangeError(int index, int length);
    int Index() const { return index_; }

  private:
    int index_;
};
