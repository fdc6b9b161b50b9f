// vtx render: the board and alphabet bar of a puzzle as a PNG picture, or as SVG or PDF vectors.
#include "cli/Command.h"
#include "cli/GuiSession.h"
#include "cli/Interrupt.h"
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

#include <memory>

namespace {

struct TRenderOptions {
    std::string File;
    std::string Output;
    int Zoom = 0; // 0: the zoom of the settings
    std::string Show = "progress";
    std::string Settings;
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
    throw UsageError("-o: the output must end in .png, .svg or .pdf: " + path);
}

QByteArray Png(TPuzzle& puzzle) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BoardImage(puzzle).save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(TPuzzle& puzzle, const std::string& title) {
    const QSize size = BoardPictureSize(puzzle);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(QString::fromStdString(title));
    QPainter painter(&svg);
    PaintBoardPicture(puzzle, painter);
    painter.end();
    return bytes;
}

QByteArray Pdf(TPuzzle& puzzle, const std::string& title) {
    // One page the size of the picture, a picture pixel a 96th of an inch.
    const QSize size = BoardPictureSize(puzzle);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("vtx");
    pdf.setTitle(QString::fromStdString(title));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&pdf);
    PaintBoardPicture(puzzle, painter);
    painter.end();
    return bytes;
}

int Render(const TRenderOptions& options) {
    CheckOutputFile(options.Output, {options.File, options.Settings}, false);
    const TFormat format = FormatOf(options.Output);
    const TBoardView view = ParseBoardView(options.Show);
    TSettings settings;
    if (!options.Settings.empty()) {
        const TSettingsReadResult read = ReadSettingsFile(options.Settings);
        if (!read.Error.empty())
            throw std::runtime_error(options.Settings + ": " + read.Error);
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
        bytes = Png(puzzle);
        break;
    case TFormat::Svg:
        bytes = Svg(puzzle, options.File);
        break;
    case TFormat::Pdf:
        bytes = Pdf(puzzle, options.File);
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
        "render", "Draw a puzzle's board and alphabet bar as the window does: PNG, SVG or PDF.");
    app->add_option("FILE", options->File, "Puzzle file (.vtx)")->required();
    app->add_option("-o,--output", options->Output, "OUT.png, OUT.svg or OUT.pdf")->required();
    app->add_option("--zoom", options->Zoom, "Zoom 1 to 10: cells of 10 x Z pixels (default 4)")
        ->check(CLI::Range(MinZoom, MaxZoom));
    app->add_option("--show", options->Show,
                    "What the board shows: givens, progress (as the window opens the file) or "
                    "solution (the stored one)")
        ->check(CLI::IsMember({"givens", "progress", "solution"}));
    app->add_option("--settings", options->Settings,
                    "A settings.ini for the zoom, the area colours and coloured areas");
    app->footer(HelpFooter(
        "PNG is the window's drawing pixel for pixel: the board and the alphabet bar with "
        "their frames and a 10-pixel margin of the window's grey. SVG and PDF are the "
        "same picture as vectors, crisp at any size."));
    return {app, [options] { return Render(*options); }};
}
