// Any text given to the settings reader: a zoom of 1 to 10 and all ten colours come out, an
// error names a line that is there to be read and a message cut short, and what is written
// from the values reads back unchanged and without an error.
#include "FuzzChecks.h"
#include "engine/SettingsFile.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TLineList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const TSettingsReadResult read = ReadSettings(lines);
    Require(read.Settings.Zoom >= MinZoom && read.Settings.Zoom <= MaxZoom, "a zoom out of range");
    Require(read.Error.empty() == (read.Line < 0), "an error without its line, or a line alone");
    Require(read.Line <= 12 && read.Error.size() <= 120, "an error of no colour line or unbounded");

    TLineList written;
    WriteSettings(read.Settings, written);
    const TSettingsReadResult again = ReadSettings(written);
    Require(again.Error.empty() && again.Settings == read.Settings,
            "settings that read back otherwise");
    return 0;
}
