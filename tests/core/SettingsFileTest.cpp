// The settings file: its reader, its writer and the file shipped with the program.
#include "engine/SettingsFile.h"
#include "BoardText.h"
#include "TempFolder.h"
#include "platform/Errors.h"
#include "platform/LineList.h"

#include <gtest/gtest.h>

namespace {

// A well-formed file with the given zoom, colour line 4 and CNP line.
TLineList File(const std::string& zoom, const std::string& firstColor, const std::string& cnp) {
    // Counting from 0, the zoom is entry 1, colour k is entry 3 + k and the CNP line is entry 13.
    // Colours 1 to 9 hold their own index, so a test can tell from the value which entry was read.
    return Lines({"[SIZE]", zoom, "[COLORS]", firstColor, "0x000001", "0x000002", "0x000003",
                  "0x000004", "0x000005", "0x000006", "0x000007", "0x000008", "0x000009", cnp,
                  "[END]"});
}

} // namespace

TEST(SettingsFile, WritesTheFifteenLinesWithCrLf) {
    TSettings s;
    s.Zoom = 7;
    // The last colour needs seven hex digits. Six is the minimum width, padded with zeros, so 1
    // becomes 0x000001 while 0x1000000 is written in full instead of being cut.
    s.Colors = {0x0000AA, 0xFF0000, 0x123456, 0, 0xABCDEF, 1, 2, 3, 4, 0x1000000};
    s.ColoredAreas = true;
    const TTempFolder folder;
    WriteSettingsFile(s, (folder / "settings.ini").string());
    EXPECT_EQ(ReadBytes(folder / "settings.ini"),
              "[SIZE]\r\n7\r\n[COLORS]\r\n0x0000AA\r\n0xFF0000\r\n0x123456\r\n0x000000\r\n"
              "0xABCDEF\r\n0x000001\r\n0x000002\r\n0x000003\r\n0x000004\r\n0x1000000\r\n"
              "CNP=YES\r\n[END]\r\n");
    s.ColoredAreas = false;
    TLineList lines;
    WriteSettings(s, lines);
    EXPECT_EQ(lines[13], "CNP=NO");
}

TEST(SettingsFile, WhatIsWrittenReadsBackUnchanged) {
    TSettings s;
    s.Zoom = 10;
    // The values cover the whole 32-bit range, with both sides of the sign bit, 0x7FFFFFFF and
    // 0x80000000, because the reader must accept hex numbers above the largest signed integer.
    s.Colors = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0, 1, 0xAA, 0xFF00, 0xFF0000, 0x0ABCDE, 5};
    s.ColoredAreas = true;
    TLineList lines;
    WriteSettings(s, lines);
    const TSettingsReadResult read = ReadSettings(lines);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Settings, s);
}

TEST(SettingsFile, NumberSyntaxOfZoomAndColours) {
    struct Case {
        std::string text;
        TColor value;
    };
    // 0xAA is 10 * 16 + 10 = 170. The hex prefixes 0x, 0X, $ and x are all accepted, as are either
    // case of digit, a leading blank and a plus sign.
    for (const Case& c :
         {Case{"0x0000AA", 170}, Case{"0x0000aa", 170}, Case{" 0x0000AA", 170}, Case{"$AA", 170},
          Case{"xAA", 170}, Case{"170", 170}, Case{"+170", 170}, Case{"0XaA", 170}}) {
        const TSettingsReadResult read = ReadSettings(File("3", c.text, "CNP=NO"));
        EXPECT_EQ(read.Error, "") << c.text;
        EXPECT_EQ(read.Settings.Colors[0], c.value) << c.text;
    }
    // The zoom line goes by the same number syntax as the colours, leading blank and hex prefix
    // included.
    EXPECT_EQ(ReadSettings(File(" 0x5", "0", "CNP=NO")).Settings.Zoom, 5);
}

TEST(SettingsFile, SectionLinesAreNotExamined) {
    TLineList lines = File("6", "0x0000AA", "CNP=YES");
    TLineList blanked;
    // Entries 0, 2 and 14 are the section lines. They are found by position alone, so emptying
    // them must change neither the values nor the error, but removing one would shift every entry
    // after it.
    for (int i = 0; i < lines.Count(); ++i)
        blanked.Add(i == 0 || i == 2 || i == 14 ? "" : lines[i]);
    blanked.Add("anything after the end");
    EXPECT_EQ(ReadSettings(blanked).Settings, ReadSettings(lines).Settings);
    EXPECT_EQ(ReadSettings(blanked).Error, "");
}

TEST(SettingsFile, OnlyAnExactCnpYesTurnsColouredAreasOn) {
    EXPECT_TRUE(ReadSettings(File("4", "0", "CNP=YES")).Settings.ColoredAreas);
    // A different case or a blank at either end is enough to leave the choice off, since the line
    // is not trimmed as a leading blank in a number is.
    for (const char* line : {"CNP=NO", "cnp=yes", "CNP=YES ", " CNP=YES", "", "CNP=Yes"})
        EXPECT_FALSE(ReadSettings(File("4", "0", line)).Settings.ColoredAreas) << line;
    // A file that ends before line 14 is no error: the choice is off.
    TLineList shortFile;
    // Entries 0 to 12 hold the zoom and all ten colours, so only the CNP line and the end line are
    // left out.
    for (int i = 0; i < 13; ++i)
        shortFile.Add(File("4", "0", "CNP=YES")[i]);
    const TSettingsReadResult read = ReadSettings(shortFile);
    EXPECT_EQ(read.Error, "");
    EXPECT_FALSE(read.Settings.ColoredAreas);
}

TEST(SettingsFile, ZoomOutsideOneToTenIsClamped) {
    EXPECT_EQ(ReadSettings(File("0", "0", "")).Settings.Zoom, 1);
    EXPECT_EQ(ReadSettings(File("-3", "0", "")).Settings.Zoom, 1);
    EXPECT_EQ(ReadSettings(File("11", "0", "")).Settings.Zoom, 10);
    // $7FFFFFFF is 2147483647, the largest signed 32-bit number. It is still a valid number, so it
    // is clamped like 11 and not treated as a bad line.
    EXPECT_EQ(ReadSettings(File("$7FFFFFFF", "0", "")).Settings.Zoom, 10);
    EXPECT_EQ(ReadSettings(File("1", "0", "")).Settings.Zoom, 1);
    EXPECT_EQ(ReadSettings(File("10", "0", "")).Settings.Zoom, 10);
}

// Reading stops at the first line that is not a number: what was read before it is kept, and
// everything after it takes the shipped default, the coloured-area choice included.
TEST(SettingsFile, ABadLineEndsTheReadingAndLeavesDefaultsForTheRest) {
    const TSettings defaults;

    // The zoom is the first number read, so a bad one leaves nothing to keep: the valid colour and
    // CNP=YES after it are ignored.
    TSettingsReadResult read = ReadSettings(File("abc", "0x0000AA", "CNP=YES"));
    EXPECT_EQ(read.Error, "'abc' is not a valid integer value");
    EXPECT_EQ(read.Settings, defaults);

    TLineList lines = File("7", "0x0000AA", "CNP=YES");
    TLineList broken;
    // Entry 5 is colour 2, so the zoom and colours 0 and 1 come before the failure. A blank is
    // allowed before a number but not after it.
    for (int i = 0; i < lines.Count(); ++i)
        broken.Add(i == 5 ? "0x0000AA " : lines[i]); // a blank after the digits
    read = ReadSettings(broken);
    EXPECT_EQ(read.Error, "'0x0000AA ' is not a valid integer value");
    EXPECT_EQ(read.Settings.Zoom, 7);
    EXPECT_EQ(read.Settings.Colors[0], 170u);
    // This 1 comes from the file, the last value read before the bad line.
    EXPECT_EQ(read.Settings.Colors[1], 1u);
    for (std::size_t k = 2; k < 10; ++k)
        EXPECT_EQ(read.Settings.Colors[k], DefaultAreaColors[k]) << k;
    // The file says CNP=YES, but reading stopped before that line.
    EXPECT_FALSE(read.Settings.ColoredAreas);

    // A file that ends early: the first missing number line is an empty one.
    read = ReadSettings(Lines({"[SIZE]", "2", "[COLORS]", "5"}));
    // Entry 4, colour 1, is the first one missing, and it fails as an empty string would. Only a
    // missing CNP line is accepted without an error.
    EXPECT_EQ(read.Error, "'' is not a valid integer value");
    EXPECT_EQ(read.Settings.Zoom, 2);
    EXPECT_EQ(read.Settings.Colors[0], 5u);
    EXPECT_EQ(read.Settings.Colors[1], DefaultAreaColors[1]);
}

TEST(SettingsFile, AMissingFileGivesTheDefaultsAndTheOpenError) {
    const TTempFolder folder;
    const std::string path = (folder / "settings.ini").string();
    // A file that cannot be opened is reported through Error, not by an exception, so the caller
    // has usable settings either way.
    const TSettingsReadResult read = ReadSettingsFile(path);
    EXPECT_EQ(read.Error, "Cannot open file " + path);
    EXPECT_EQ(read.Settings, TSettings());
}

TEST(SettingsFile, AFileThatCannotBeWrittenRaisesTheCreateError) {
    const TTempFolder folder;
    // The parent folder does not exist, so creating the file fails whatever rights the test runs
    // with, root included.
    const std::string path = (folder / "missing" / "settings.ini").string();
    try {
        WriteSettingsFile(TSettings(), path);
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
    }
}

TEST(SettingsFile, TheShippedFileHoldsTheDefaults) {
    const TSettingsReadResult read = ReadSettingsFile(VELTRIX_DATA_DIR "/settings.ini");
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Settings, TSettings());
    EXPECT_EQ(read.Settings.Zoom, 4);
    // Ten distinct colours, all light, so the dark red symbols stay readable on them.
    for (std::size_t k = 0; k < 10; ++k) {
        for (std::size_t j = k + 1; j < 10; ++j)
            EXPECT_NE(read.Settings.Colors[k], read.Settings.Colors[j]) << k << " " << j;
        const TColor c = read.Settings.Colors[k];
        // The three channels together must reach 480, an average of 160, so one dark channel may
        // be offset by two bright ones: 255 + 255 + 0 = 510 passes.
        EXPECT_GE(RedOf(c) + GreenOf(c) + BlueOf(c), 3 * 160) << k;
    }
    // The file is exactly what the program writes for these values.
    TLineList written;
    WriteSettings(read.Settings, written);
    // Comparing bytes also catches differences the reader would accept, such as lowercase hex
    // digits or other line ends.
    EXPECT_EQ(ReadBytes(VELTRIX_DATA_DIR "/settings.ini"), written.Text());
}
