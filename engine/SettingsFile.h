// The settings that survive from one run to the next, and their file.
#pragma once

#include "engine/AreaColors.h"
#include "platform/LineList.h"

#include <string>

// The preferences that survive from one run to the next, kept in "settings.ini":
//   [SIZE] / zoom / [COLORS] / ten colours "0x" + upper-case hex, at least six digits /
//   "CNP=YES" or "CNP=NO" / [END]
struct TSettings {
    int Zoom = 4;
    TAreaColors Colors = DefaultAreaColors;
    bool ColoredAreas = false;

    bool operator==(const TSettings& other) const {
        return Zoom == other.Zoom && Colors == other.Colors && ColoredAreas == other.ColoredAreas;
    }
};

constexpr int MinZoom = 1;
constexpr int MaxZoom = 10;

// What reading made of the file: every value read, the defaults for the rest, and the text of
// the error that ended the reading early (empty when it did not), with the system's reason
// when the file could not be opened, or the line (from 0) that is not a number.
struct TSettingsReadResult {
    TSettings Settings;
    std::string Error;
    std::string Reason;
    int Line = -1;
};

// Reads the lines in order and stops at the first line that is not a number; the values after
// it keep their defaults. A zoom outside 1..10 is clamped into it.
TSettingsReadResult ReadSettings(const TLineList& lines);
// The same from a file; a file that cannot be opened gives every default and the open error.
TSettingsReadResult ReadSettingsFile(const std::string& path);

void WriteSettings(const TSettings& settings, TLineList& lines);
// Replaces the file whole (a failed write leaves the old one); FileCreateError when it cannot.
void WriteSettingsFile(const TSettings& settings, const std::string& path);
