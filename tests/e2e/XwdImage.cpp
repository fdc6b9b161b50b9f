// Reads the screenshots that "xwd" writes.
#include "XwdImage.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The fields of the file header, in their order; each is a 32-bit big-endian number.
enum Field {
    // Each enumerator is the index of its field, so the field lies at four times that in the file:
    // PixmapWidth is 4 and starts at byte 16.
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    NColors,
    // The header has 25 numbers; those after NColors are read but not named, as nothing here uses
    // them.
    FieldCount = 25,
};

constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr std::size_t kColorEntrySize = 12;

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int Shift(std::uint32_t mask) {
    int shift = 0;
    // The test for zero keeps an empty mask from looping forever. A mask of 0x00FF00 gives 8.
    while (mask != 0 && (mask & 1U) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

QImage ReadXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    // A file that could not be opened leaves no data and ends here too, with a null image.
    if (data.size() < std::size_t(FieldCount) * 4)
        return {};
    std::array<std::uint32_t, FieldCount> h{};
    for (int i = 0; i < FieldCount; ++i)
        h[i] = BigEndian(&data[std::size_t(i) * 4]);
    if (h[PixmapFormat] != kZPixmap || (h[BitsPerPixel] != 24 && h[BitsPerPixel] != 32) ||
        (h[VisualClass] != kTrueColor && h[VisualClass] != kDirectColor))
        return {};

    // The pixels follow the header and the colour table: a header size of 107 with 256 colours
    // puts them at 107 + 3072 = 3179.
    const std::size_t start = h[HeaderSize] + h[NColors] * kColorEntrySize;
    const int width = int(h[PixmapWidth]);
    const int height = int(h[PixmapHeight]);
    const std::size_t stride = h[BytesPerLine];
    // A size too large for int turns negative in the conversion and is refused here as well.
    if (width <= 0 || height <= 0 || data.size() < start + stride * std::size_t(height))
        return {};
    const std::size_t bytesPerPixel = h[BitsPerPixel] / 8;
    // Rows may be padded but not shorter than their pixels, or the last row would be read past the
    // end of the data.
    if (stride < std::size_t(width) * bytesPerPixel)
        return {};

    const bool msbFirst = h[ByteOrder] == 1;
    const int redShift = Shift(h[RedMask]);
    const int greenShift = Shift(h[GreenMask]);
    const int blueShift = Shift(h[BlueMask]);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &data[start + stride * std::size_t(y)];
        // Format_RGB32 keeps each pixel as one 32-bit QRgb, which makes this cast valid.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + bytesPerPixel * std::size_t(x);
            std::uint32_t v = 0;
            // The value is built from its lowest byte up. The bytes 11 22 33 (hex) give 0x112233
            // when the most significant comes first, else 0x332211.
            for (std::size_t i = 0; i < bytesPerPixel; ++i)
                v |= std::uint32_t(p[msbFirst ? bytesPerPixel - 1 - i : i]) << (8 * i);
            out[x] = qRgb(int((v & h[RedMask]) >> redShift), int((v & h[GreenMask]) >> greenShift),
                          int((v & h[BlueMask]) >> blueShift));
        }
    }
    return image;
}
