// Compact JSON with surrogate escapes for bytes that are not UTF-8.
#include "cli/Json.h"

#include <cstdio>

namespace {

bool Continues(const std::string& text, std::size_t at, unsigned char low = 0x80,
               unsigned char high = 0xBF) {
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The length of the UTF-8 character at `at`, or 0 when the byte there starts none.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return Continues(text, at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) &&
                       Continues(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

std::string Escape(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = CharacterLength(text, i);
        if (length == 0) {
            json += Escape("\\udc%02x", static_cast<unsigned char>(c));
            ++i;
            continue;
        }
        if (length > 1) {
            json.append(text, i, length);
            i += length;
            continue;
        }
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                json += Escape("\\u%04x", static_cast<unsigned char>(c));
            else
                json += c;
        }
        ++i;
    }
    return json + "\"";
}

} // namespace

std::string JsonText(const nlohmann::json& value) {
    std::string json;
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        for (const auto& item : value.items())
            json +=
                (json.empty() ? "{" : ",") + JsonString(item.key()) + ":" + JsonText(item.value());
        return json.empty() ? "{}" : json + "}";
    case nlohmann::json::value_t::array:
        for (const nlohmann::json& item : value)
            json += (json.empty() ? "[" : ",") + JsonText(item);
        return json.empty() ? "[]" : json + "]";
    case nlohmann::json::value_t::string:
        return JsonString(value.get_ref<const std::string&>());
    default:
        return value.dump();
    }
}
