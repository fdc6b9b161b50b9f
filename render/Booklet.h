// A print-ready booklet of puzzles: pages of numbered, captioned boards, solutions at the end.
#pragma once

#include "engine/Puzzle.h"

#include <QByteArray>
#include <QPageSize>

#include <atomic>
#include <string>
#include <vector>

struct TBookletPuzzle {
    TPuzzle Puzzle;
    // The solution printed at the end; empty when the puzzle has no unique one.
    TCharGrid Solution;
    // The puzzle's level ("advanced"), shown in its caption; empty when it has none.
    std::string Level;
};

struct TBookletOptions {
    int PerPage = 4; // 1, 2, 4 or 6
    bool Solutions = false;
    std::string Title;
    QPageSize::PageSizeId Paper = QPageSize::A4;
    // Polled before each puzzle and solution is laid out; when it reads true the booklet stops.
    const std::atomic<bool>* Cancel = nullptr;
};

// The puzzles, numbered from 1 in their order, `PerPage` to a page, each with its number, a
// caption (type, size, conditions, magic sum, level), the rule in one sentence and its symbols;
// with `Solutions`, the solutions follow in small print, twenty to a page. The title heads the
// first page, and every page is numbered at its foot. A PDF document; empty when the cancel flag
// stopped it.
QByteArray MakeBooklet(const std::vector<TBookletPuzzle>& puzzles, const TBookletOptions& options);

// The number of pages MakeBooklet makes.
int BookletPages(int puzzles, const TBookletOptions& options);
