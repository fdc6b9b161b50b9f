// The puzzle that the bad-input table and the fuzzers open files over: every section, in Edit
// mode, with a selection and tints, drawn, so that a failed load that changes anything shows.
#pragma once

#include "engine/Puzzle.h"
#include "platform/ImageRaster.h"

#include <string>
#include <vector>

// A puzzle file of every section, as the writer writes it.
extern const std::vector<std::string> EverySectionFile;

struct TRichPuzzle {
    // At zoom 1 the 3 x 3 board and its bar fit a small picture, which the fuzzers compare
    // after every run.
    TImageRaster Image{40, 50};
    TCanvas Canvas{Image};
    TPuzzle Puzzle; // draws on Canvas

    TRichPuzzle();
    TRichPuzzle(const TRichPuzzle&) = delete;
    TRichPuzzle& operator=(const TRichPuzzle&) = delete;
};
