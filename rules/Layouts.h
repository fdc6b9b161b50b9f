// The usual alphabets and the rectangular blocks of Number Place, shared by every maker of puzzles.
#pragma once

#include "rules/Grid.h"

#include <string>

// The digits 1 to N, or 0 to 9 when N is 10.
std::string DigitAlphabet(int n);

// The letters A to the N-th.
std::string LetterAlphabet(int n);

// The block shape closest to square for N, the wider side across: 2x3 for 6, 3x3 for 9. False
// when N has none (a prime, 1).
bool DefaultBlocks(int n, int& rows, int& columns);

// The areas of rectangular blocks of rows x columns cells on a board of N = rows x columns,
// each block named by its alphabet entry in reading order.
TCharGrid BlockAreas(int rows, int columns, const std::string& alphabet);

// Whether the areas (N x N, square) are rectangular blocks of some shape, and which: blocks of
// `rows` x `columns` cells, the fewest rows first.
bool BlockShape(const TCharGrid& areas, int& rows, int& columns);
