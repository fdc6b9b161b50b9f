// TLineList: the line buffer through which text files are read and written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list of text lines, read from and written to 8-bit text files.
// Reading: CR LF, a lone CR and a lone LF each end a line. Writing: every line, the last one
// included, ends with CR LF. Asking for a line beyond the end gives the empty line.
// The lines are kept one after the other in one text with the end of each, so a file read
// whole takes little more than its own size (four bytes a line beside its text), even a file of
// nothing but line ends.
class TLineList {
  public:
    void Clear();
    void Add(const std::string& line);
    int Count() const { return int(ends_.size()); }
    // Line i counting from 0; the empty line when there is no such line.
    std::string operator[](int i) const;

    // Replaces the lines by those of `text`.
    void SetText(std::string text);
    // All lines, each ended by CR LF.
    std::string Text() const;

    // Replaces the lines by those of the file (ReadWholeFile, platform/Files.h): FileOpenError
    // when it cannot be read, is not a regular file, or is larger than 16 MiB.
    void LoadFromFile(const std::string& path);
    // Writes the file through the one writer (ReplaceFile, platform/Files.h), which replaces it
    // whole or leaves it as it was; FileCreateError when it cannot be written.
    void SaveToFile(const std::string& path) const;

    // Every line, as a list of its own.
    std::vector<std::string> Lines() const;

  private:
    std::string text_;                // the lines without their ends
    std::vector<std::uint32_t> ends_; // where each line ends in text_
};

// Splits a text into lines by the reading rule above; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);
