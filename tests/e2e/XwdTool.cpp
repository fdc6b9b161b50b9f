// Looks at a screenshot taken with "xwd -root" for the end-to-end test:
//   xwdtool png SHOT OUT.png [X Y W H]   saves the screen, or a part of it, as PNG
//   xwdtool pixel SHOT X Y               prints the colour at (X, Y) as RRGGBB
//   xwdtool fields SHOT                  prints "LEFT TOP WIDTH HEIGHT" of each puzzle field
//                                        (the inside of a two-pixel black frame on the dark
//                                        grey background), top to bottom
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

// A field's frame starts where two black rows begin below the background, and runs on for at
// least 14 pixels (the smallest field is one cell of 10 pixels and its frame).
void PrintFields(const QImage& image) {
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (At(image, x, y) != kBlack || At(image, x, y - 1) != kBackground ||
                At(image, x - 1, y) != kBackground)
                continue;
            const int width = RunLength(image, x, y, 1, 0);
            const int height = RunLength(image, x, y, 0, 1);
            if (width < 14 || height < 14 || RunLength(image, x, y + 1, 1, 0) < width)
                continue;
            std::printf("%d %d %d %d\n", x + 2, y + 2, width - 4, height - 4);
            x += width;
        }
    }
}

int Usage() {
    std::fprintf(stderr, "usage: xwdtool png SHOT OUT [X Y W H] | pixel SHOT X Y | fields SHOT\n");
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
    if (command == "png" && (argc == 4 || argc == 8)) {
        const QImage part = argc == 8 ? image.copy(std::atoi(argv[4]), std::atoi(argv[5]),
                                                   std::atoi(argv[6]), std::atoi(argv[7]))
                                      : image;
        return part.save(argv[3], "PNG") ? 0 : 1;
    }
    if (command == "pixel" && argc == 5) {
        std::printf("%06X\n", At(image, std::atoi(argv[3]), std::atoi(argv[4])));
        return 0;
    }
    if (command == "fields" && argc == 3) {
        PrintFields(image);
        return 0;
    }
    return Usage();
}
