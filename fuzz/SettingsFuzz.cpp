// Any text given to the settings reader: a zoom of 1 to 10 and all ten colours come out, and
// what is written from them reads back unchanged and without an error.
#include "engine/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TLineList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const TSettingsReadResult read = ReadSettings(lines);
    if (read.Settings.Zoom < MinZoom || read.Settings.Zoom > MaxZoom)
        std::abort();

    TLineList written;
    WriteSettings(read.Settings, written);
    const TSettingsReadResult again = ReadSettings(written);
    if (!again.Error.empty() || !(again.Settings == read.Settings))
        std::abort();
    return 0;
}
