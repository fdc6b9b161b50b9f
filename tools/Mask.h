// A mask for picture puzzles: where the givens of a made puzzle may stand.
#pragma once

#include <string>
#include <vector>

// The mask file: N lines of N characters, '#', 'X' or 'x' for a cell that may hold a given and
// '.' or '-' for one that stays open; a CR before a line end is passed over and the last line
// needs no line end. Nothing else: no blank line, no space, no comment.
struct TMaskText {
    bool Ok = false;
    // N x N entries, row * N + column, true where a given may stand; empty unless Ok.
    std::vector<bool> Cells;
    // Why the text is no mask of N x N, with the line it concerns (0: the whole text).
    int Line = 0;
    std::string Error;
};

// Reads the text all or nothing: a mask, or the first fault found.
TMaskText ReadMask(const std::string& text, int n);

// The text of a mask, '#' and '.', a line end after each row: ReadMask reads it back.
std::string MaskText(const std::vector<bool>& cells, int n);
