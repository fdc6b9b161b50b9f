// The candidate index: which entries pass the full rule check in an empty cell, kept in step.
#include "engine/CandidateIndex.h"

#include "platform/Errors.h"
#include "rules/Symbols.h"

namespace {

// Keeps, for each unit of a board, how often a symbol occurs and which alphabet entries are used,
// so that Compute finds the entries open to a cell by joining bit masks. Rebuild fills the counts
// from the puzzle and Set keeps them in step through Remove and Add, so a board changed in another
// way needs a Rebuild. With line magic on, entries that survive the masks are also tried against
// the pair sums by PassesLineMagic, which can raise a conversion error.
[[noreturn]] void RaiseConversion(char symbol) {
    SymbolValue(symbol); // raises: the table says this symbol does not convert
    // Keeps the [[noreturn]] promise should SymbolValue return after all.
    throw ConversionError(std::string(1, symbol));
}

} // namespace

TCandidateIndex::TCandidateIndex(TPuzzle& puzzle, bool withLineMagic)
    : puzzle_(puzzle), table_(puzzle) {
    n_ = puzzle.Dim;
    full_ = (TMask(1) << n_) - 1;
    alphabet_ = puzzle.Alphabet;
    // Bits are joined, so a symbol that stands at alphabet positions 2 and 5 owns both bits and
    // blocks both entries at once.
    for (int k = 0; k < n_; ++k)
        entryBits_[std::uint8_t(alphabet_[std::size_t(k)])] |= TMask(1) << k;

    for (int u = 0; u < table_.Count(); ++u)
        units_[std::size_t(u)].area = table_.Kind(u) == TUnitTable::TKind::Area;

    lineMagic_ = withLineMagic && puzzle.LineMagic;
    if (lineMagic_) {
        for (int r = 0; r < n_; ++r)
            for (int c = 0; c < n_; ++c) {
                const std::int32_t v = puzzle.Links[r][c];
                marks_[r * n_ + c] = std::uint8_t(LinkCode(MarksRightPair(v), MarksLowerPair(v)));
            }
        magicSum_ = puzzle.MagicSum;
    }
    // Has to come last, because Add relies on the entry bits and area flags set above.
    Rebuild();
}

void TCandidateIndex::Rebuild() {
    for (int u = 0; u < table_.Count(); ++u) {
        units_[std::size_t(u)].used = 0;
        units_[std::size_t(u)].count.fill(0);
    }
    conflicts_ = 0;
    empty_ = 0;
    for (int r = 0; r < n_; ++r)
        for (int c = 0; c < n_; ++c) {
            const char letter = puzzle_.BoardLetter(r, c);
            letters_[r * n_ + c] = letter;
            empty_ += letter == ' ' ? 1 : 0;
            Add(r * n_ + c, letter);
        }
    Changed();
}

void TCandidateIndex::Changed() {
    boardEventValid_ = false;
    // When the stamp wraps to 0, the stored stamps are cleared and counting restarts at 1, so a
    // stamp from before the wrap cannot match a later one by chance.
    if (++stamp_ == 0) {
        stamps_.fill(0);
        stamp_ = 1;
    }
}

void TCandidateIndex::Set(int cell, char letter) {
    const char old = letters_[std::size_t(cell)];
    // The puzzle is written even when the letter stays the same; only the work on the index is
    // skipped then.
    puzzle_.SetBoardLetter(cell / n_, cell % n_, letter);
    if (old == letter)
        return;
    Remove(cell, old);
    Add(cell, letter);
    letters_[std::size_t(cell)] = letter;
    empty_ += (letter == ' ' ? 1 : 0) - (old == ' ' ? 1 : 0);
    Changed();
}

// Whether the letter takes part in the unit's rule: in a row, column or diagonal every symbol
// but the space and the wildcard; in an area only alphabet entries other than the space.
bool TCandidateIndex::Counts(const TUnit& unit, char letter) const {
    return unit.area ? CountsInArea(letter, entryBits_[std::uint8_t(letter)] != 0)
                     : CountsInLine(letter);
}

void TCandidateIndex::Add(int cell, char letter) {
    const std::uint8_t s = std::uint8_t(letter);
    for (int u : table_.UnitsOf(cell)) {
        TUnit& unit = units_[std::size_t(u)];
        if (!Counts(unit, letter))
            continue;
        // Each occurrence beyond the first is one conflict: three 5s in a row bring the count to 3
        // and add 2 conflicts. Only the first one sets the used bits.
        if (unit.count[s]++ > 0)
            ++conflicts_;
        else
            unit.used |= entryBits_[s];
    }
}

void TCandidateIndex::Remove(int cell, char letter) {
    const std::uint8_t s = std::uint8_t(letter);
    for (int u : table_.UnitsOf(cell)) {
        TUnit& unit = units_[std::size_t(u)];
        if (!Counts(unit, letter))
            continue;
        // Mirrors Add: going from 3 to 2 takes one conflict away and keeps the bits, going from 1
        // to 0 frees them. The letter must have been added before.
        if (--unit.count[s] > 0)
            --conflicts_;
        else
            unit.used &= ~entryBits_[s];
    }
}

TCandidateIndex::TMask TCandidateIndex::Compute(int cell) {
    // A board that already breaks a rule keeps breaking it whatever the trial adds.
    if (conflicts_ > 0)
        return 0;
    TMask blocked = 0;
    for (int u : table_.UnitsOf(cell))
        blocked |= units_[std::size_t(u)].used;
    // With four entries full_ is 1111; units that use entries 0 and 2 make blocked 0101, which
    // leaves 1010, entries 1 and 3.
    TMask mask = full_ & ~blocked;
    if (!lineMagic_)
        return mask;
    for (int k = 0; k < n_; ++k) {
        const TMask bit = TMask(1) << k;
        // Entries already blocked are not tried, so they cannot raise a conversion error.
        if ((mask & bit) != 0 && !PassesLineMagic(cell, alphabet_[std::size_t(k)]))
            mask &= ~bit;
    }
    return mask;
}

TCandidateIndex::TPairEvent TCandidateIndex::JudgePair(int pos, char first, char second,
                                                       bool marked) const {
    if (first == ' ' || second == ' ')
        return {none, false, ' '};
    const TDigits& values = DigitTable();
    if (!values.Converts[std::uint8_t(first)])
        return {pos, true, first};
    if (!values.Converts[std::uint8_t(second)])
        return {pos, true, second};
    const bool sums =
        std::int64_t(values.Value[std::uint8_t(first)]) + values.Value[std::uint8_t(second)] ==
        magicSum_;
    // The marks bind both ways: a marked pair must reach the magic sum and an unmarked one must
    // not. With a sum of 10, an unmarked 4 and 6 fail.
    if (marked == sums)
        return {none, false, ' '};
    return {pos, false, ' '};
}

// The first pair of the board as it stands that fails or raises, in the checker's order:
// cells in row order, each with its right pair, then its lower pair.
TCandidateIndex::TPairEvent TCandidateIndex::BoardEvent() {
    // The scan is reused for every trial until Changed clears the flag.
    if (boardEventValid_)
        return boardEvent_;
    boardEvent_ = {none, false, ' '};
    for (int r = 0; r < n_ && boardEvent_.pos == none; ++r)
        for (int c = 0; c < n_; ++c) {
            const int cell = r * n_ + c;
            const std::uint8_t mark = marks_[std::size_t(cell)];
            if (c < n_ - 1)
                boardEvent_ = JudgePair(2 * cell, letters_[std::size_t(cell)], letters_[cell + 1],
                                        MarksRightPair(mark));
            if (boardEvent_.pos != none)
                break;
            if (r < n_ - 1)
                boardEvent_ = JudgePair(2 * cell + 1, letters_[std::size_t(cell)],
                                        letters_[cell + n_], MarksLowerPair(mark));
            if (boardEvent_.pos != none)
                break;
        }
    boardEventValid_ = true;
    return boardEvent_;
}

bool TCandidateIndex::PassesLineMagic(int cell, char symbol) {
    // The earliest event decides: a failing pair ahead of one that does not convert gives false,
    // the other order raises.
    TPairEvent first = BoardEvent();
    if (symbol != ' ') {
        // The trial's cell was empty, so its four pairs are the only ones it adds.
        const int row = cell / n_;
        const int col = cell % n_;
        auto consider = [&](const TPairEvent& event) {
            // This needs none to be larger than every pair position, so that a passing pair does
            // not replace an event.
            if (event.pos < first.pos)
                first = event;
        };
        // A pair is filed under its upper or left cell. On a 9 by 9 board, cell 10 has its upper
        // pair at position 3, its left at 18, its right at 20 and its lower at 21.
        if (row > 0)
            consider(JudgePair(2 * (cell - n_) + 1, letters_[std::size_t(cell - n_)], symbol,
                               MarksLowerPair(marks_[std::size_t(cell - n_)])));
        if (col > 0)
            consider(JudgePair(2 * (cell - 1), letters_[std::size_t(cell - 1)], symbol,
                               MarksRightPair(marks_[std::size_t(cell - 1)])));
        if (col < n_ - 1)
            consider(JudgePair(2 * cell, symbol, letters_[cell + 1],
                               MarksRightPair(marks_[std::size_t(cell)])));
        if (row < n_ - 1)
            consider(JudgePair(2 * cell + 1, symbol, letters_[cell + n_],
                               MarksLowerPair(marks_[std::size_t(cell)])));
    }
    if (first.pos == none)
        return true;
    if (first.raises)
        RaiseConversion(first.symbol);
    return false;
}
