// The table of the line-magic conversion, asked once per character.
#include "search/Digits.h"

#include "engine/Puzzle.h"
#include "platform/Errors.h"

namespace Search {

const TDigits& Digits() {
    // Asked once, as the conversion raises for every character but a digit.
    static const TDigits table = [] {
        TDigits t;
        for (int i = 0; i < 256; ++i) {
            try {
                t.Value[std::size_t(i)] = SymbolValue(char(std::uint8_t(i)));
                t.Converts[std::size_t(i)] = true;
            } catch (const ConversionError&) {
                t.Converts[std::size_t(i)] = false;
            }
        }
        return t;
    }();
    return table;
}

} // namespace Search
