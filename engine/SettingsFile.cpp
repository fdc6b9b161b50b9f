// The settings file reader and writer.
#include "engine/SettingsFile.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

#include <algorithm>

namespace {

const char* const kSize = "[SIZE]";
const char* const kColors = "[COLORS]";
const char* const kColoredYes = "CNP=YES";
const char* const kColoredNo = "CNP=NO";
const char* const kEnd = "[END]";

constexpr int kZoomLine = 1;
constexpr int kFirstColorLine = 3;
constexpr int kColoredLine = 13;

} // namespace

TSettingsReadResult ReadSettings(const TLineList& lines) {
    TSettingsReadResult result;
    TSettings& s = result.Settings;
    int line = kZoomLine;
    try {
        s.Zoom = std::clamp(int(StrToInt(lines[line])), MinZoom, MaxZoom);
        for (std::size_t k = 0; k < s.Colors.size(); ++k) {
            line = kFirstColorLine + int(k);
            s.Colors[k] = TColor(StrToInt(lines[line]));
        }
        // Only the exact text turns the flag on; other text reads as false without an error.
        s.ColoredAreas = lines[kColoredLine] == kColoredYes;
    } catch (const ConversionError& e) {
        result.Error = e.what();
        result.Line = line;
    }
    return result;
}

TSettingsReadResult ReadSettingsFile(const std::string& path) {
    TLineList lines;
    try {
        lines.LoadFromFile(path);
    } catch (const FileOpenError& e) {
        // Line stays -1 here, which sets an unopened file apart from a line that fails to convert.
        TSettingsReadResult result;
        result.Error = e.what();
        result.Reason = e.Reason();
        return result;
    }
    return ReadSettings(lines);
}

void WriteSettings(const TSettings& settings, TLineList& lines) {
    lines.Clear();
    lines.Add(kSize);
    lines.Add(IntToStr(settings.Zoom));
    lines.Add(kColors);
    for (const TColor color : settings.Colors)
        lines.Add("0x" + IntToHex(color, 6));
    lines.Add(settings.ColoredAreas ? kColoredYes : kColoredNo);
    lines.Add(kEnd);
}

void WriteSettingsFile(const TSettings& settings, const std::string& path) {
    TLineList lines;
    WriteSettings(settings, lines);
    lines.SaveToFile(path);
}
