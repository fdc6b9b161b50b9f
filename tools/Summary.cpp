// One-line descriptions of a puzzle.
#include "tools/Summary.h"

#include "engine/FileFormat.h"

std::string TypeName(const TPuzzleRecord& puzzle) {
    if (puzzle.NumberPlace && puzzle.LineMagic)
        return "Number Place and Line Magic";
    if (puzzle.NumberPlace)
        return "Number Place";
    if (puzzle.LineMagic)
        return "Line Magic";
    return puzzle.Diagonals ? "Veltrix" : "Latin square";
}

std::string SizeName(const TPuzzleRecord& puzzle) {
    return std::to_string(puzzle.Dim) + "x" + std::to_string(puzzle.Dim);
}

std::string ConditionsText(const TPuzzleRecord& puzzle, const std::string& separator) {
    std::string text;
    auto add = [&](const std::string& condition) {
        text += (text.empty() ? "" : separator) + condition;
    };
    if (puzzle.Diagonals)
        add("Diagonals");
    if (puzzle.NumberPlace)
        add("Number Place");
    if (puzzle.LineMagic)
        add("Line Magic - " + std::to_string(puzzle.MagicSum));
    return text.empty() ? "No add conditions" : text;
}

int GivenCount(const TPuzzleRecord& puzzle) {
    int count = 0;
    for (const std::string& row : puzzle.Givens)
        for (char s : row)
            count += s != ' ';
    return count;
}

bool HasProgress(const TPuzzle& puzzle) {
    return puzzle.BoardLetters() != puzzle.Givens;
}

std::string GridText(const TCharGrid& grid) {
    std::string text;
    for (const std::string& row : grid)
        text += SymbolRowText(row) + "\n";
    return text;
}
