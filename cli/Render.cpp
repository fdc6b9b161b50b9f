// vtx render: a puzzle's board as the window draws it or as print shows it, in PNG, SVG or PDF.
#include "cli/Command.h"
#include "cli/GuiSession.h"
#include "cli/Interrupt.h"
#include "cli/Stream.h"
#include "cli/SvgFile.h"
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

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace {

struct TRenderOptions {
    std::string File;
    std::string Output;
    int Zoom = 0;     // 0: the zoom of the settings
    std::string Show; // empty: progress for the window's picture, givens for print
    std::string Settings;
    std::string Style; // empty: window for PNG, print for SVG and PDF and with labels
    bool Labels = false;
    TStreamOptions Stream;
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

QByteArray Png(TPuzzle& puzzle, TStyle style, bool labels) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = style == TStyle::Window
                             ? BoardImage(puzzle)
                             : PrintedImage(puzzle, puzzle.BoardLetters(), labels);
    image.save(&buffer, "PNG");
    return bytes;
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

TPicture PictureOf(TPuzzle& puzzle, TStyle style, bool labels) {
    if (style == TStyle::Window)
        return {BoardPictureSize(puzzle),
                [&puzzle](QPainter& painter) { PaintBoardPicture(puzzle, painter); }};
    return {PrintedPictureSize(puzzle), [&puzzle, labels](QPainter& painter) {
                PaintPrintedPicture(puzzle, puzzle.BoardLetters(), painter, labels);
            }};
}

// The picture's bytes in its format.
QByteArray PictureBytes(TPuzzle& puzzle, TFormat format, TStyle style,
                        const TRenderOptions& options) {
    switch (format) {
    case TFormat::Png:
        return Png(puzzle, style, options.Labels);
    case TFormat::Svg: {
        const TPicture picture = PictureOf(puzzle, style, options.Labels);
        return SvgPicture(picture.Size, picture.Paint, options.File);
    }
    case TFormat::Pdf:
        break;
    }
    return Pdf(PictureOf(puzzle, style, options.Labels), options.File);
}

// The picture of a stream's puzzle: OUT with the line number before its extension.
std::string StreamPicture(const std::string& output, long long line) {
    const std::filesystem::path path(output);
    return (path.parent_path() /
            (path.stem().string() + "-" + std::to_string(line) + path.extension().string()))
        .string();
}

int Render(TRenderOptions& options) {
    CheckLayoutOptions(options.Stream);
    if (!options.Stream.From.empty())
        CheckStreamCommandLine({options.File}, {});
    CheckOutputFile(options.Output, {options.File, options.Settings}, false);
    const TFormat format = FormatOf(options.Output);
    // The window's picture is the window's, pixel for pixel: labels are for print.
    if (options.Labels && options.Style == "window")
        throw UsageError("--labels: the window style is the window's own picture; labels are "
                         "drawn in the print style");
    const TStyle style = options.Style == "window"                    ? TStyle::Window
                         : options.Style == "print" || options.Labels ? TStyle::Print
                         : format == TFormat::Png                     ? TStyle::Window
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
    if (!options.Stream.From.empty()) {
        // One picture a puzzle, drawn one after the other (the painter is not shared out).
        const std::string name = InputName(options.File);
        bool all = true;
        int drawn = 0;
        ReadStream(options.Stream, options.File, [&](std::vector<TStreamPuzzle>& window) {
            for (const TStreamPuzzle& in : window) {
                StopIfInterrupted(std::to_string(drawn) + " pictures written");
                if (!in.Read) {
                    std::cerr << name << ":" << in.Line << ": " << in.Why << "\n";
                    all = false;
                    continue;
                }
                TPuzzle puzzle;
                PrepareLikeWindow(puzzle, settings, options.Zoom);
                puzzle.Install(in.Puzzle);
                ShowView(puzzle, view, options.File);
                ReplaceFile(StreamPicture(options.Output, in.Line),
                            PictureBytes(puzzle, format, style, options).toStdString());
                ++drawn;
            }
        });
        return all ? exitOk : exitFailed;
    }
    TPuzzle puzzle;
    PrepareLikeWindow(puzzle, settings, options.Zoom);
    const TOpenResult opened = OpenPuzzle(options.File, puzzle);
    if (!opened.Loaded)
        throw std::runtime_error(opened.Error);
    ShowView(puzzle, view, options.File);
    const QByteArray bytes = PictureBytes(puzzle, format, style, options);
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
    app->add_option(
           "FILE", options->File,
           "Puzzle file (.vtx); - reads it from standard input; with --from, a stream of puzzles")
        ->required();
    app->add_option("-o,--output", options->Output, "The picture: OUT.png, OUT.svg or OUT.pdf")
        ->type_name("OUT")
        ->required();
    app->add_option("--style", options->Style,
                    "window (the window's board and alphabet bar, pixel for pixel; the default "
                    "for PNG) or print (the board as a booklet prints it; the default for SVG "
                    "and PDF, and with --labels)")
        ->check(CLI::IsMember({"window", "print"}));
    app->add_option("--zoom", options->Zoom, "Zoom 1 to 10: cells of 10 x Z pixels (default 4)")
        ->check(CLI::Range(MinZoom, MaxZoom));
    app->add_option("--show", options->Show,
                    "What the board shows: givens (the default for print), progress (as the "
                    "window opens the file; the default for window) or solution (the stored one)")
        ->check(CLI::IsMember({"givens", "progress", "solution"}));
    app->add_flag("--labels", options->Labels,
                  "Number the areas as the walkthrough names them (box 4, area 7), small in the "
                  "top left corner of each area's first cell; print style only");
    app->add_option("--settings", options->Settings,
                    "A settings.ini for the zoom, the area colours and coloured areas")
        ->type_name("FILE");
    AddStreamOptions(*app, options->Stream, {"lines", "csv", "sgt"}, false,
                     "Read FILE as a stream of puzzles (lines, csv or sgt) and draw each as OUT "
                     "with its line number before the extension (board-12.png)");
    app->footer(HelpFooter(
        "window is the window's drawing: the board and the alphabet bar with their frames and "
        "a 10-pixel margin of the window's grey, its tints and selection included; its PNG is "
        "the window's pixels. print draws the board as vtx print does, for publishing: on "
        "white, no bar and no tints, areas bordered and shaded in greys, both diagonals lined "
        "when they count, the pairs of a Line Magic puzzle dotted, and below the board its "
        "symbols and magic sum. --labels adds each area's number (areas counted in reading "
        "order of their first cell, as explain, hint and check name them) to the print style; "
        "the window style refuses it (exit 2). SVG and PDF are vectors, crisp at any size. With "
        "--from, FILE is a stream of puzzles (one a line, CSV rows or sgt-solo ids; - for "
        "standard input) read with the layout options, and each puzzle is drawn into a picture "
        "of its own named after OUT and its line number; a bad line is reported and the others "
        "are drawn."));
    return {app, [options] { return Render(*options); }};
}
