// One-line descriptions of a puzzle.
#include "tools/Summary.h"

#include "engine/FileFormat.h"

#include <vector>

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

std::string RuleText(const TPuzzleRecord& puzzle, const std::string& mark) {
    std::vector<std::string> units = {"row", "column"};
    if (puzzle.NumberPlace)
        units.push_back("bordered area");
    std::string rule;
    if (puzzle.Diagonals) {
        for (const std::string& unit : units)
            rule += "every " + unit + ", ";
        rule.replace(rule.size() - 2, 2, " and both diagonals hold each symbol once.");
    } else {
        for (std::size_t i = 0; i < units.size(); ++i)
            rule += (i == 0 ? "every " : i + 1 == units.size() ? " and " : ", ") + units[i];
        rule += " holds each symbol once.";
    }
    rule[0] = 'E';
    if (puzzle.LineMagic)
        rule += " Neighbours joined by " + mark + " add up to " + std::to_string(puzzle.MagicSum) +
                "; no other neighbours do.";
    return rule;
}
