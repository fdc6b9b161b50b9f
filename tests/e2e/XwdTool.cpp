// Looks at a screenshot taken with "xwd -root" for the end-to-end test:
//   xwdtool png SHOT OUT.png [X Y W H]   saves the screen, or a part of it, as PNG
//   xwdtool pixel SHOT X Y               prints the colour at (X, Y) as RRGGBB
//   xwdtool count SHOT X Y W H RRGGBB    prints how many pixels of the part have the colour
//   xwdtool board SHOT                   prints "LEFT TOP CELL DIM" of the puzzle's board: its
//                                        first cell's top left pixel, the side of a cell and
//                                        the number of cells a row; nothing when there is none
#include "XwdImage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBackground = 0xA9A9A9;

QRgb At(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0xFFFFFFFF;
    return image.pixel(x, y) & 0xFFFFFF;
}

int RunLength(const QImage& image, int x, int y, int dx, int dy) {
    int n = 0;
    while (At(image, x + n * dx, y + n * dy) == kBlack)
        ++n;
    return n;
}

// The board and the alphabet bar below it share one black frame, two pixels wide, on the dark
// grey background: its outer top left pixel has the background above and to the left. The
// frame is N cells and four pixels wide, and N + 1 cells and six pixels high (the two pixel
// rows between the fields included).
void PrintBoard(const QImage& image) {
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (At(image, x, y) != kBlack || At(image, x, y - 1) != kBackground ||
                At(image, x - 1, y) != kBackground)
                continue;
            const int width = RunLength(image, x, y, 1, 0) - 4;
            const int height = RunLength(image, x, y, 0, 1) - 6;
            const int cell = height - width;
            if (cell < 10 || width % cell != 0 || RunLength(image, x, y + 1, 1, 0) < width + 4)
                continue;
            std::printf("%d %d %d %d\n", x + 2, y + 2, cell, width / cell);
            return;
        }
    }
}

int Count(const QImage& image, int left, int top, int width, int height, QRgb color) {
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            n += At(image, x, y) == color ? 1 : 0;
    return n;
}

int Usage() {
    std::fprintf(stderr, "usage: xwdtool png SHOT OUT [X Y W H] | pixel SHOT X Y | "
                         "count SHOT X Y W H RRGGBB | board SHOT\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    const QImage image = ReadXwd(argv[2]);
    if (image.isNull()) {
        std::fprintf(stderr, "xwdtool: %s is not a true-colour X window dump\n", argv[2]);
        return 1;
    }
    auto number = [argv](int i) { return std::atoi(argv[i]); };
    if (command == "png" && (argc == 4 || argc == 8)) {
        const QImage part =
            argc == 8 ? image.copy(number(4), number(5), number(6), number(7)) : image;
        return part.save(argv[3], "PNG") ? 0 : 1;
    }
    if (command == "pixel" && argc == 5) {
        std::printf("%06X\n", At(image, number(3), number(4)));
        return 0;
    }
    if (command == "count" && argc == 8) {
        const QRgb color = QRgb(std::strtoul(argv[7], nullptr, 16));
        std::printf("%d\n", Count(image, number(3), number(4), number(5), number(6), color));
        return 0;
    }
    if (command == "board" && argc == 3) {
        PrintBoard(image);
        return 0;
    }
    return Usage();
}
