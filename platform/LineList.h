// TLineList: the line buffer through which text files are read and written.
#pragma once

#include <string>
#include <vector>

// A list of text lines, read from and written to 8-bit text files.
// Reading: CR LF, a lone CR and a lone LF each end a line. Writing: every line, the last one
// included, ends with CR LF. Asking for a line beyond the end gives the empty line.
class TLineList {
  public:
    void Clear() { lines_.clear(); }
    void Add(const std::string& line) { lines_.push_back(line); }
    int Count() const { return int(lines_.size()); }
    // Line i counting from 0; the empty line when there is no such line.
    const std::string& operator[](int i) const;

    // Replaces the lines by those of `text`.
    void SetText(const std::string& text);
    // All lines, each ended by CR LF.
    std::string Text() const;

    // Replaces the lines by those of the file (ReadWholeFile, platform/Files.h): FileOpenError
    // when it cannot be read, is not a regular file, or is larger than 16 MiB.
    void LoadFromFile(const std::string& path);
    // Writes the file through the one writer (ReplaceFile, platform/Files.h), which replaces it
    // whole or leaves it as it was; FileCreateError when it cannot be written.
    void SaveToFile(const std::string& path) const;

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

// Splits a text into lines by the reading rule above; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);
