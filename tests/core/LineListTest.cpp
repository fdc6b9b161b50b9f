// The line list: splitting, reading and the atomic save.
#include "platform/LineList.h"
#include "TempFolder.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(SplitLines, EachLineEndEndsALine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), V{});
    EXPECT_EQ(SplitLines("a"), V{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\rb\nc"), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\n\rb"), (V{"a", "", "b"})); // LF then CR: two line ends
    // Text after the last line end counts as a line only if it is not empty, so two CR LF pairs
    // give two lines, not three.
    EXPECT_EQ(SplitLines("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(SplitLines("\n\n\r"), (V{"", "", ""}));
    EXPECT_EQ(SplitLines("a\r\n\nb"), (V{"a", "", "b"}));
}

TEST(LineList, LinesAddedKeepTheirBytesAndAnEmptyLine) {
    TLineList lines;
    lines.Add("a\rb");
    lines.Add("");
    lines.Add("c");
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0], "a\rb");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "c");
    // Add does not split its argument, so the inner CR is written as it stands. Splitting this
    // text again would give four lines, "a", "b", "" and "c", where the list held three.
    EXPECT_EQ(lines.Text(), "a\rb\r\n\r\nc\r\n");
    lines.SetText("x\ny");
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"x", "y"}));
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines[0], "");
}

TEST(LineList, ALineBeyondTheEndIsEmpty) {
    TLineList lines;
    lines.Add("x");
    EXPECT_EQ(lines[0], "x");
    EXPECT_EQ(lines[1], "");
    // An index out of range on either side reads as an empty line, so Count is needed to tell a
    // missing line from an empty one.
    EXPECT_EQ(lines[-1], "");
}

TEST(LineList, WritesCrLfAfterEveryLineAndReadsItBack) {
    const TTempFolder dir;
    const fs::path file = dir / "a.vtx";
    TLineList lines;
    lines.Add("[BASIC]");
    lines.Add("");
    lines.Add("\xE9t\xE9"); // 8-bit text passes unchanged
    lines.SaveToFile(file.string());
    EXPECT_EQ(ReadBytes(file), "[BASIC]\r\n\r\n\xE9t\xE9\r\n");

    TLineList back;
    back.LoadFromFile(file.string());
    EXPECT_EQ(back.Lines(), lines.Lines());
    EXPECT_EQ(fs::directory_iterator(dir.Path())->path(), file); // no temporary left behind
}

TEST(LineList, FailuresNameThePathAndKeepWhatWasThere) {
    const TTempFolder dir;
    const std::string missing = (dir / "none" / "a.vtx").string();
    TLineList lines;
    try {
        lines.LoadFromFile(missing);
        // Reached only if nothing was thrown. The try block is used because the message is checked
        // as well as the type.
        ADD_FAILURE();
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
    EXPECT_THROW(lines.LoadFromFile(dir.Path().string()), FileOpenError);
    // This device opens without error and never reaches an end, so a loader that read it until end
    // of file would not return.
    EXPECT_THROW(lines.LoadFromFile("/dev/zero"), FileOpenError); // not a file: never read

    lines.Add("new");
    try {
        lines.SaveToFile(missing);
        ADD_FAILURE();
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing);
    }

    // A target that cannot be replaced stays as it was, and no temporary is left behind.
    const fs::path occupied = dir / "taken";
    // The inner folder keeps the target non-empty, so neither a rename over it nor a plain remove
    // can clear the way.
    fs::create_directories(occupied / "inside");
    EXPECT_THROW(lines.SaveToFile(occupied.string()), FileCreateError);
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
    // The iterator does not descend, so the one entry is "taken" itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(LineList, SavingThroughALinkReplacesTheLinkedFile) {
    const TTempFolder dir;
    const fs::path real = dir / "real.vtx";
    const fs::path link = dir / "link.vtx";
    // The unnamed stream closes at the end of this statement, so "old" is on disk before the save.
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    TLineList lines;
    lines.Add("new");
    lines.SaveToFile(link.string());
    // Renaming a new file onto the link's own path would replace the link and leave "old" in the
    // real file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new\r\n");
}
