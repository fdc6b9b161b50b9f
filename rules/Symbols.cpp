// The value of a symbol in a sum, and the table of the conversion asked once per character.
#include "rules/Symbols.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

#include <string>

std::int32_t SymbolValue(char symbol) {
    return StrToInt(std::string(1, symbol));
}

const TDigits& DigitTable() {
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
