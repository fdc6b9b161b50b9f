// The settings file as the window reads it at start and writes it at close.
#include "WindowTest.h"

#include "engine/SettingsFile.h"

#include <QDir>

#include <filesystem>

namespace {

std::string SettingsText(int zoom, TColor first, bool colored) {
    TSettings s;
    s.Zoom = zoom;
    s.Colors[0] = first;
    s.ColoredAreas = colored;
    TLineList lines;
    WriteSettings(s, lines);
    return lines.Text();
}

} // namespace

TEST_F(WindowTest, ClosingWritesTheSettingsAndTheNextStartReadsThem) {
    WriteFile("settings.ini", SettingsText(7, 0x123456, true));
    Start();
    EXPECT_EQ(Puzzle->GetZoom(), 7);
    EXPECT_EQ(AreaColors[0], 0x123456u);
    EXPECT_EQ(AreaColors[1], DefaultAreaColors[1]);
    EXPECT_TRUE(Puzzle->GetColoredAreas());
    EXPECT_TRUE(Dialogs.Errors.empty());

    Key(Qt::Key_Minus);
    // A working folder changed during the run does not move the settings file.
    QDir::setCurrent(QDir::tempPath());
    Menu(MainForm->Exit1);
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_EQ(ReadFile("settings.ini"), SettingsText(6, 0x123456, true));
}

// Settings that cannot be read are reported; every value not read takes the shipped default,
// and the file is written anew at the close.
TEST_F(WindowTest, UnreadableSettingsFallBackToTheDefaults) {
    std::filesystem::remove(Folder / "settings.ini");
    Start();
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Caption, "Veltrix");
    EXPECT_EQ(Dialogs.Errors[0].Text, "Cannot open file settings.ini.\nNo such file or directory.");
    EXPECT_EQ(Puzzle->GetZoom(), 4);
    EXPECT_EQ(AreaColors, DefaultAreaColors);
    EXPECT_EQ(Panel(1), "Edit");
    Stop();
    EXPECT_EQ(ReadFile("settings.ini"), SettingsText(4, DefaultAreaColors[0], false));
}

TEST_F(WindowTest, ABadNumberInTheSettingsIsReportedAndAZoomIsClamped) {
    WriteFile("settings.ini", CrLf({"[SIZE]", "big"}));
    Start();
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Text, "'big' is not a valid integer value.\nsettings.ini: line 2.");
    EXPECT_EQ(Puzzle->GetZoom(), 4);
    Stop();

    WriteFile("settings.ini", SettingsText(99, 0xAA, false));
    Dialogs.Errors.clear();
    Start();
    EXPECT_TRUE(Dialogs.Errors.empty());
    EXPECT_EQ(Puzzle->GetZoom(), 10);
}

// A settings file that cannot be written is reported, and the program closes all the same.
TEST_F(WindowTest, ASettingsFileThatCannotBeWrittenDoesNotKeepTheWindowOpen) {
    Start();
    std::filesystem::remove(Folder / "settings.ini");
    std::filesystem::create_directory(Folder / "settings.ini");
    CloseBox(MainForm);
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Text,
              "Cannot create file " + Path("settings.ini") + ".\nIs a directory.");
    EXPECT_FALSE(MainForm->isVisible());
}
