// Any text given to the integer conversion, against a reference parser written apart from it:
// the same value, or the conversion error naming the whole text in a message cut short; and
// every value converts back from its decimal and hexadecimal text.
#include "FuzzChecks.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The number syntax read the other way round: the digits are found first, stripped of leading
// zeros and judged by their count and their text, with no running arithmetic that could
// overflow. Leading blanks; a sign; "$", "x", "X", "0x" or "0X" for hexadecimal; only digits
// after; decimal within the signed 32-bit range, hexadecimal within 32 bits (two's complement).
std::optional<std::int32_t> Reference(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
        hex = true;
        i += 2;
    }
    const std::string digits = text.substr(i);
    const char* const allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return std::nullopt;
    const std::string significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (hex) {
        if (significant.size() > 8)
            return std::nullopt;
        const std::uint32_t bits = std::uint32_t(std::stoul(significant, nullptr, 16));
        return std::int32_t(negative ? 0U - bits : bits);
    }
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (significant.size() > limit.size() ||
        (significant.size() == limit.size() && significant > limit))
        return std::nullopt;
    const long long magnitude = std::stoll(significant);
    return std::int32_t(negative ? -magnitude : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Reference(text);
    try {
        const std::int32_t value = StrToInt(text);
        Require(expected && *expected == value, "a value the reference does not give");
        Require(StrToInt(IntToStr(value)) == value &&
                    StrToInt("$" + IntToHex(std::uint32_t(value), 1)) == value,
                "a value that does not convert back");
    } catch (const ConversionError& e) {
        Require(!expected, "an error where the reference gives a value");
        Require(e.Text() == text, "an error that does not name the text");
        RequireBoundedMessage(e);
    }
    return 0;
}
