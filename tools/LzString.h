// The compression of lz-string's compressToBase64, which f-puzzles and SudokuPad links carry
// after "?load=": an LZW code of the text's UTF-16 units, packed six bits to a character of the
// base64 alphabet and padded with '=' to a multiple of four characters.
#pragma once

#include <string>

// The text (bytes taken as the code units 0 to 255, so ASCII text such as escaped JSON comes
// out as any lz-string decoder reads it) compressed and in base64.
std::string CompressToBase64(const std::string& text);

// The text that CompressToBase64 made, or any lz-string compressToBase64 of text whose units
// are all below 256. False with the reason for anything else: a character outside the base64
// alphabet, a code that no dictionary entry has, a unit above 255, a stream that ends without
// its end mark. The output is bounded: more than `largest` bytes is refused.
bool DecompressFromBase64(const std::string& base64, std::string& text, std::string& why,
                          std::size_t largest = std::size_t(16) << 20);
