// Any text given to the integer conversion: a value whose decimal text converts back to it, or
// the conversion error naming the text.
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = StrToInt(text);
        if (StrToInt(IntToStr(value)) != value ||
            StrToInt("$" + IntToHex(std::uint32_t(value), 1)) != value)
            std::abort();
    } catch (const ConversionError& e) {
        if (e.Text() != text)
            std::abort();
    }
    return 0;
}
