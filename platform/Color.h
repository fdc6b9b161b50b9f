// Colours in the window system's 0x00BBGGRR order, and the named ones.
#pragma once

#include <cstdint>

// A colour as the window system stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clDarkRed = 0x0000AA;    // symbols being edited or entered
constexpr TColor clBlue = 0xFF0000;       // givens in Play mode
constexpr TColor clGrey = 0x666666;       // cell outlines
constexpr TColor clLightGrey = 0xCCCCCC;  // the selected cell
constexpr TColor clDarkGrey = 0xA9A9A9;   // the main window's background
constexpr TColor clLightGreen = 0xAAFFAA; // alphabet bar: allowed symbol
constexpr TColor clLightRed = 0xAAAAFF;   // alphabet bar: symbol not allowed
constexpr TColor clLightBlue = 0xFFAAAA;  // alphabet bar: the selected given's symbol

constexpr std::uint8_t RedOf(TColor c) {
    return c & 0xFF;
}
constexpr std::uint8_t GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor ColorFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
