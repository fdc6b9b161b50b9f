// A puzzle as saved: the one record that files, the generator and the puzzle model share.
#pragma once

#include "rules/Grid.h"

#include <cstdint>
#include <string>
#include <vector>

// What a puzzle file holds, what the generator makes, what the one-line format reads, and the
// part of TPuzzle that its file writer writes. No drawing, no mode, no board in play.
struct TPuzzleRecord {
    int Dim = 1;
    std::string Alphabet;
    bool NumbersAlphabet = false; // written with the "NUMBERS=" key
    bool Diagonals = false;
    bool NumberPlace = false;
    bool LineMagic = false;
    std::int32_t MagicSum = 0;
    TCharGrid Givens;
    TCharGrid Areas; // the alphabet symbol naming each cell's area; the space for none
    TIntGrid Links;  // see rules/LinkCodes.h
    bool HasSolution = false;
    TCharGrid Solution;
};

// A record of dimension N with every grid blank, the alphabet N spaces, no condition and no
// solution: what a new empty puzzle holds.
inline TPuzzleRecord BlankRecord(int n) {
    TPuzzleRecord record;
    record.Dim = n;
    record.Alphabet.assign(std::size_t(n), ' ');
    record.Givens = EmptyGrid(n);
    record.Areas = EmptyGrid(n);
    record.Links.assign(std::size_t(n), std::vector<std::int32_t>(std::size_t(n), 0));
    record.Solution = EmptyGrid(n);
    return record;
}
