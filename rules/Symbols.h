// What a symbol means to the rules: the empty cell, the wildcard, and the digits of the sums.
#pragma once

#include <array>
#include <cstdint>

// In a row, a column or a diagonal every symbol must be distinct but the space (an empty cell)
// and the wildcard '*', which never conflict there.
constexpr bool CountsInLine(char symbol) {
    return symbol != ' ' && symbol != '*';
}

// In an area only the alphabet's entries other than the space must be distinct, so '*' counts
// there only when the alphabet holds it, and a symbol outside the alphabet never does.
constexpr bool CountsInArea(char symbol, bool inAlphabet) {
    return symbol != ' ' && inAlphabet;
}

// The value of a symbol in a line-magic sum: its one-character text as an integer, so only the
// digits '0' to '9' convert; anything else raises ConversionError.
std::int32_t SymbolValue(char symbol);

// Which characters that conversion accepts, and their values, as one table.
struct TDigits {
    std::array<bool, 256> Converts{};
    std::array<std::int32_t, 256> Value{};
};

// Taken from the conversion itself (SymbolValue), so that the two can never disagree; built on
// the first call.
const TDigits& DigitTable();
