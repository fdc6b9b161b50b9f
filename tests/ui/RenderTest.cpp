// vtx render draws what the window shows: its PNG of a puzzle is the window's back buffer about
// the fields, pixel for pixel, for the same file, zoom, settings and view.
#include "WindowTest.h"

#include "render/BoardPicture.h"

#include <QImage>
#include <QProcess>

namespace {

struct TRenderCase {
    std::string File;
    int ZoomSteps;        // minus (negative) or plus key presses after opening
    std::string Settings; // the settings file of both, or empty for the shipped one
    bool ShowSolution;    // the Show Solution command, and --show solution
};

const std::string kColouredSettings =
    CrLf({"[SIZE]", "3", "[COLORS]", "0x80FFFF", "0xFF80FF", "0xFFFF80", "0x8080FF", "0x80FF80",
          "0xFF8080", "0xC0C0C0", "0x40C0FF", "0xFFC040", "0xC040FF", "CNP=YES", "[END]"});

} // namespace

TEST_F(WindowTest, VtxRenderIsTheWindowsPicture) {
    const std::vector<TRenderCase> cases = {
        {"NumberPlace6.vtx", 0, "", false},
        {"LineMagic5.vtx", -2, "", false},
        {"Veltrix5.vtx", 3, "", false},
        {"NumberPlace6.vtx", 1, kColouredSettings, true},
    };
    for (const TRenderCase& c : cases) {
        SCOPED_TRACE(c.File + " zoom steps " + std::to_string(c.ZoomSteps));
        WriteFile("settings.ini",
                  c.Settings.empty() ? ReadBytes(VELTRIX_DATA_DIR "/settings.ini") : c.Settings);
        WriteFile(c.File, ReadBytes(std::string(VELTRIX_DATA_DIR "/Puzzles/") + c.File));
        Start();
        Open(Path(c.File));
        for (int i = 0; i < std::abs(c.ZoomSteps); ++i)
            Key(c.ZoomSteps < 0 ? Qt::Key_Minus : Qt::Key_Plus);
        if (c.ShowSolution)
            Menu(MainForm->ShowSolution);

        QStringList arguments = {"render",     QString::fromStdString(Path(c.File)),
                                 "-o",         QString::fromStdString(Path("board.png")),
                                 "--zoom",     QString::number(Puzzle->GetZoom()),
                                 "--settings", QString::fromStdString(Path("settings.ini"))};
        if (c.ShowSolution)
            arguments << "--show"
                      << "solution";
        QProcess vtx;
        vtx.start(VTX_PROGRAM, arguments);
        ASSERT_TRUE(vtx.waitForFinished(30000));
        ASSERT_EQ(vtx.exitCode(), 0) << vtx.readAllStandardError().toStdString();

        const QImage picture =
            QImage(QString::fromStdString(Path("board.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), BoardPictureSize(*Puzzle));
        const QImage& window = MainForm->ClientArea->BackBuffer();
        const QPoint corner = QPoint(Puzzle->Left, Puzzle->Top) - BoardPictureOrigin();
        int differ = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differ += (picture.pixel(x, y) & 0xFFFFFF) !=
                          (window.pixel(corner.x() + x, corner.y() + y) & 0xFFFFFF);
        EXPECT_EQ(differ, 0) << "of " << picture.width() * picture.height() << " pixels";
        Stop();
    }
}
