// sgt-solo game ids into puzzle records.
#include "SgtIds.h"

#include "rules/Layouts.h"

#include <cctype>

// Splits the id at the colon, checks the size part, expands the rest into one character per cell,
// and builds the record from that. The record is assigned only after every check has passed, so a
// refused id leaves it unchanged and sets the reason in why.
bool RecordFromSgtId(const std::string& id, TPuzzleRecord& record, std::string& why) {
    const std::size_t colon = id.find(':');
    const std::string params = id.substr(0, colon);
    int c = 0;
    int r = 0;
    char diagonal = 0;
    // The length test must come before the indexing. The last clause also stores the fourth
    // character, so diagonal stays 0 for a three-character size.
    if (colon == std::string::npos || params.size() < 3 || !std::isdigit(std::uint8_t(params[0])) ||
        params[1] != 'x' || !std::isdigit(std::uint8_t(params[2])) || params.size() > 4 ||
        (params.size() == 4 && (diagonal = params[3]) != 'x')) {
        why = "not an id of Number Place with blocks: " + params;
        return false;
    }
    c = params[0] - '0';
    r = params[2] - '0';
    const int n = c * r;
    // A zero on either side, as in "0x3", gives n = 0 and is refused here.
    if (n < 1 || n > 9) {
        why = "only boards up to 9 x 9";
        return false;
    }
    std::string cells;
    for (std::size_t i = colon + 1; i < id.size(); ++i) {
        const char x = id[i];
        if (x >= 'a' && x <= 'z')
            cells.append(std::size_t(x - 'a') + 1, ' ');
        else if (x >= '1' && x <= char('0' + n))
            cells += x;
        else if (x != '_') {
            why = std::string("unexpected '") + x + "'";
            return false;
        }
    }
    if (int(cells.size()) != n * n) {
        why = std::to_string(cells.size()) + " cells, not " + std::to_string(n * n);
        return false;
    }
    record = BlankRecord(n);
    record.Alphabet = DigitAlphabet(n);
    record.NumbersAlphabet = true;
    record.NumberPlace = true;
    record.Diagonals = diagonal == 'x';
    record.Areas = BlockAreas(c, r, record.Alphabet);
    record.Givens = GridFromCells(cells, n);
    return true;
}
