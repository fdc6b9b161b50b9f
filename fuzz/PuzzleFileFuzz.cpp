// Any text given to the puzzle file reader: it either loads, rejects, or raises a platform
// error, never anything else; a loaded puzzle draws, takes clicks, and writes a file that reads
// back to itself.
#include "engine/Puzzle.h"
#include "platform/Errors.h"
#include "platform/ImageRaster.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Saved(const TPuzzle& p) {
    TLineList lines;
    p.SaveToLines(lines, true);
    return lines.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TLineList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));

    TImageRaster image(240, 260);
    TCanvas canvas(image);
    TPuzzle p;
    p.SetCanvas(&canvas);
    p.SetZoom(2);
    const std::string before = Saved(p);
    try {
        if (!p.LoadFromLines(lines).Loaded) {
            if (Saved(p) != before)
                std::abort(); // a rejected file changed the puzzle
            return 0;
        }
    } catch (const PlatformError&) {
        if (Saved(p) != before)
            std::abort();
        return 0;
    }

    const std::string saved = Saved(p);
    TLineList again;
    again.SetText(saved);
    TPuzzle q;
    if (!q.LoadFromLines(again).Loaded || Saved(q) != saved)
        std::abort(); // what was written does not read back

    p.DrawFields();
    try {
        // A click in every cell of both fields, each followed by an entry from the bar.
        for (int r = 0; r < p.Dim; ++r)
            for (int c = 0; c < p.Dim; ++c) {
                const TPoint cell = p.Board.CellCenter(r, c);
                p.ClickAt(cell.X, cell.Y,
                          (r + c) % 3 == 0 ? TMouseButton::Right : TMouseButton::Left);
                const TPoint symbol = p.AlphabetBar.CellCenter(0, r);
                p.ClickAt(symbol.X, symbol.Y, TMouseButton::Left);
            }
        p.IsComplete();
    } catch (const PlatformError&) {
    }
    return 0;
}
