// vtx render: a puzzle's board as the window draws it or as print shows it, in PNG, SVG or PDF.
#include "cli/Command.h"
#include "cli/GuiSession.h"
#include "cli/Interrupt.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "tools/BoardView.h"
#include "tools/PuzzleFile.h"

#include "engine/SettingsFile.h"
#include "render/BoardPicture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <functional>
#include <memory>

namespace {

struct TRenderOptions {
    std::string File;
    std::string Output;
    int Zoom = 0;     // 0: the zoom of the settings
    std::string Show; // empty: progress for the window's picture, givens for print
    std::string Settings;
    std::string Style; // empty: window for PNG, print for SVG and PDF
};

// The picture's file format, by the output's extension.
enum class TFormat { Png, Svg, Pdf };

TFormat FormatOf(const std::string& path) {
    if (HasExtension(path, ".png"))
        return TFormat::Png;
    if (HasExtension(path, ".svg"))
        return TFormat::Svg;
    if (HasExtension(path, ".pdf"))
        return TFormat::Pdf;
    throw UsageError("-o: the output must end in .png, .svg or .pdf: " + PathText(path));
}

// What the picture shows: the window's drawing of the board and the alphabet bar, or the board
// as print shows it.
enum class TStyle { Window, Print };

// Draws the picture on a painter; the size is the picture's in pixels.
struct TPicture {
    QSize Size;
    std::function<void(QPainter&)> Paint;
};

QByteArray Png(TPuzzle& puzzle, TStyle style) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image =
        style == TStyle::Window ? BoardImage(puzzle) : PrintedImage(puzzle, puzzle.BoardLetters());
    image.save(&buffer, "PNG");
    return bytes;
}

// The SVG with every character that XML 1.0 cannot hold, not even as a reference (the control
// characters but tab, line feed and carriage return), as its picture in Unicode's Control
// Pictures block: byte 1 becomes U+2401, shown as a small "SOH". The painter writes a text's
// characters as they come, and a control byte in the alphabet is drawn as text like any symbol.
// In UTF-8 every other character is a byte of 0x20 or more, so only the texts change.
QByteArray WithControlPictures(const QByteArray& svg) {
    QByteArray shown;
    shown.reserve(svg.size());
    for (const char c : svg) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            shown.append('\xE2');
            shown.append('\x90');
            shown.append(char(0x80 + byte));
        } else {
            shown.append(c);
        }
    }
    return shown;
}

QByteArray Svg(const TPicture& picture, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.Size);
    svg.setViewBox(QRect(QPoint(0, 0), picture.Size));
    svg.setResolution(96);
    // The generator writes the title into the <title> element as it is: a name such as
    // "R&D.vtx" or "</title><script>" must reach it as text. Its control bytes show as the
    // messages show them (\x01).
    svg.setTitle(QString::fromStdString(PathText(title)).toHtmlEscaped());
    QPainter painter(&svg);
    picture.Paint(painter);
    painter.end();
    return WithControlPictures(bytes);
}

QByteArray Pdf(const TPicture& picture, const std::string& title) {
    // One page the size of the picture, a picture pixel a 96th of an inch.
    const QSize size = picture.Size;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("vtx");
    pdf.setTitle(QString::fromStdString(PathText(title)));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&pdf);
    picture.Paint(painter);
    painter.end();
    return bytes;
}

TPicture PictureOf(TPuzzle& puzzle, TStyle style) {
    if (style == TStyle::Window)
        return {BoardPictureSize(puzzle),
                [&puzzle](QPainter& painter) { PaintBoardPicture(puzzle, painter); }};
    return {PrintedPictureSize(puzzle), [&puzzle](QPainter& painter) {
                PaintPrintedPicture(puzzle, puzzle.BoardLetters(), painter);
            }};
}

int Render(const TRenderOptions& options) {
    CheckOutputFile(options.Output, {options.File, options.Settings}, false);
    const TFormat format = FormatOf(options.Output);
    const TStyle style = options.Style == "window"  ? TStyle::Window
                         : options.Style == "print" ? TStyle::Print
                         : format == TFormat::Png   ? TStyle::Window
                                                    : TStyle::Print;
    const std::string show = !options.Show.empty()     ? options.Show
                             : style == TStyle::Window ? "progress"
                                                       : "givens";
    const TBoardView view = ParseBoardView(show);
    TSettings settings;
    if (!options.Settings.empty()) {
        const TSettingsReadResult read = ReadSettingsFile(options.Settings);
        if (!read.Error.empty())
            throw std::runtime_error(PathText(options.Settings) + ": " + read.Error);
        settings = read.Settings;
    }

    TGuiSession gui;
    TPuzzle puzzle;
    PrepareLikeWindow(puzzle, settings, options.Zoom);
    const TOpenResult opened = OpenPuzzle(options.File, puzzle);
    if (!opened.Loaded)
        throw std::runtime_error(opened.Error);
    ShowView(puzzle, view, options.File);

    QByteArray bytes;
    switch (format) {
    case TFormat::Png:
        bytes = Png(puzzle, style);
        break;
    case TFormat::Svg:
        bytes = Svg(PictureOf(puzzle, style), options.File);
        break;
    case TFormat::Pdf:
        bytes = Pdf(PictureOf(puzzle, style), options.File);
        break;
    }
    StopIfInterrupted("no picture written");
    ReplaceFile(options.Output, bytes.toStdString());
    return exitOk;
}

} // namespace

TCommand AddRenderCommand(CLI::App& vtx) {
    auto options = std::make_shared<TRenderOptions>();
    CLI::App* app = vtx.add_subcommand(
        "render",
        "Draw a puzzle's board as the window does or as print shows it: PNG, SVG or PDF.");
    app->add_option("FILE", options->File, "Puzzle file (.vtx); - reads it from standard input")
        ->required();
    app->add_option("-o,--output", options->Output, "The picture: OUT.png, OUT.svg or OUT.pdf")
        ->type_name("OUT")
        ->required();
    app->add_option("--style", options->Style,
                    "window (the window's board and alphabet bar, pixel for pixel; the default "
                    "for PNG) or print (the board as a booklet prints it; the default for SVG "
                    "and PDF)")
        ->check(CLI::IsMember({"window", "print"}));
    app->add_option("--zoom", options->Zoom, "Zoom 1 to 10: cells of 10 x Z pixels (default 4)")
        ->check(CLI::Range(MinZoom, MaxZoom));
    app->add_option("--show", options->Show,
                    "What the board shows: givens (the default for print), progress (as the "
                    "window opens the file; the default for window) or solution (the stored one)")
        ->check(CLI::IsMember({"givens", "progress", "solution"}));
    app->add_option("--settings", options->Settings,
                    "A settings.ini for the zoom, the area colours and coloured areas")
        ->type_name("FILE");
    app->footer(HelpFooter(
        "window is the window's drawing: the board and the alphabet bar with their frames and "
        "a 10-pixel margin of the window's grey, its tints and selection included; its PNG is "
        "the window's pixels. print draws the board as vtx print does, for publishing: on "
        "white, no bar and no tints, areas bordered and shaded in greys, both diagonals lined "
        "when they count, the pairs of a Line Magic puzzle dotted, and below the board its "
        "symbols and magic sum. SVG and PDF are vectors, crisp at any size."));
    return {app, [options] { return Render(*options); }};
}
