// The usual alphabets and rectangular blocks.
#include "rules/Layouts.h"

#include <set>

std::string DigitAlphabet(int n) {
    return n < 10 ? std::string("123456789").substr(0, std::size_t(n)) : "0123456789";
}

std::string LetterAlphabet(int n) {
    return std::string("ABCDEFGHIJ").substr(0, std::size_t(n));
}

TCharGrid BlockAreas(int rows, int columns, const std::string& alphabet) {
    const int n = rows * columns;
    TCharGrid areas = EmptyGrid(n);
    // Blocks in reading order: n / columns blocks across, each `columns` cells wide.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int block = r / rows * (n / columns) + c / columns;
            areas[std::size_t(r)][std::size_t(c)] = alphabet[std::size_t(block)];
        }
    return areas;
}

bool DefaultBlocks(int n, int& rows, int& columns) {
    for (rows = 1; rows * rows <= n; ++rows)
        ;
    for (--rows; rows > 1; --rows)
        if (n % rows == 0) {
            columns = n / rows;
            return true;
        }
    return false;
}

bool BlockShape(const TCharGrid& areas, int& rows, int& columns) {
    const int n = int(areas.size());
    for (rows = 1; rows <= n; ++rows) {
        if (n % rows != 0)
            continue;
        columns = n / rows;
        // Same area within a block, different areas in different blocks.
        std::set<char> names;
        bool blocks = true;
        for (int r = 0; r < n && blocks; ++r)
            for (int c = 0; c < n && blocks; ++c) {
                const char a = areas[std::size_t(r)][std::size_t(c)];
                const int top = r / rows * rows;
                const int left = c / columns * columns;
                blocks = a == areas[std::size_t(top)][std::size_t(left)];
                if (r % rows == 0 && c % columns == 0)
                    blocks = blocks && names.insert(a).second;
            }
        if (blocks)
            return true;
    }
    return false;
}
