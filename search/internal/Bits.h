// A set of board cells as 128 bits, cell i at bit i; a 10 x 10 board needs 100.
#pragma once

#include <cstdint>

namespace Search {

#if defined(__x86_64__) && !defined(__POPCNT__)
// Whether the processor has the instruction that counts bits: every x86-64 processor of the
// last fifteen years does, but the baseline target does not promise it, so it is asked once.
inline bool AskPopCount() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}
// False until it is known, so that a count during static initialisation is still right.
inline const bool hasPopCount = AskPopCount();
#endif

// Counts set bits, with the processor's instruction where it has one.
inline int PopCount(std::uint64_t x) {
#if defined(__POPCNT__)
    return __builtin_popcountll(x);
#else
#if defined(__x86_64__)
    if (hasPopCount) {
        std::uint64_t count;
        asm("popcnt %1, %0" : "=r"(count) : "rm"(x) : "cc");
        return int(count);
    }
#endif
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
#endif
}

struct TBits {
    std::uint64_t Low = 0;
    std::uint64_t High = 0;

    static TBits Cell(int cell) {
        return cell < 64 ? TBits{std::uint64_t(1) << cell, 0}
                         : TBits{0, std::uint64_t(1) << (cell - 64)};
    }
    bool Any() const { return (Low | High) != 0; }
    bool None() const { return (Low | High) == 0; }
    bool Has(int cell) const {
        return cell < 64 ? (Low >> cell & 1) != 0 : (High >> (cell - 64) & 1) != 0;
    }
    // At most one cell (none included).
    bool AtMostOne() const {
        return Low == 0 ? (High & (High - 1)) == 0 : High == 0 && (Low & (Low - 1)) == 0;
    }
    int Count() const { return PopCount(Low) + PopCount(High); }
    // The lowest cell; the set must not be empty.
    int First() const { return Low != 0 ? __builtin_ctzll(Low) : 64 + __builtin_ctzll(High); }
    // The highest cell; the set must not be empty.
    int Last() const { return High != 0 ? 127 - __builtin_clzll(High) : 63 - __builtin_clzll(Low); }
    void Set(int cell) { *this |= Cell(cell); }
    void Clear(int cell) { *this &= ~Cell(cell); }

    TBits operator&(TBits o) const { return {Low & o.Low, High & o.High}; }
    TBits operator|(TBits o) const { return {Low | o.Low, High | o.High}; }
    TBits operator^(TBits o) const { return {Low ^ o.Low, High ^ o.High}; }
    TBits operator~() const { return {~Low, ~High}; }
    TBits& operator&=(TBits o) {
        Low &= o.Low;
        High &= o.High;
        return *this;
    }
    TBits& operator|=(TBits o) {
        Low |= o.Low;
        High |= o.High;
        return *this;
    }
    bool operator==(TBits o) const { return Low == o.Low && High == o.High; }
    bool operator!=(TBits o) const { return !(*this == o); }
};

// Visits every cell of a set, lowest first.
template <typename F> void ForEachCell(TBits bits, F&& visit) {
    for (std::uint64_t w = bits.Low; w != 0; w &= w - 1)
        visit(__builtin_ctzll(w));
    for (std::uint64_t w = bits.High; w != 0; w &= w - 1)
        visit(64 + __builtin_ctzll(w));
}

// The places a symbol lost since `seen`, which then holds its places: a unit can show a new
// single or locked candidate of the symbol only where it lost some.
inline TBits LostSince(TBits& seen, TBits places) {
    const TBits lost = seen & ~places;
    seen = places;
    return lost;
}

// The units among `all` (bit u for unit u) that hold a cell of `cells`, given each cell's
// units: all of them once many cells are in, where looking each up costs more than it spares.
inline std::uint32_t UnitsHolding(TBits cells, std::uint32_t all, const std::uint32_t* unitsOf) {
    if (cells.Count() > 24)
        return all;
    std::uint32_t units = 0;
    for (std::uint64_t w = cells.Low; w != 0; w &= w - 1)
        units |= unitsOf[__builtin_ctzll(w)];
    for (std::uint64_t w = cells.High; w != 0; w &= w - 1)
        units |= unitsOf[64 + __builtin_ctzll(w)];
    return units & all;
}

// Both words of a set in one register, where the processor has 128-bit ones (every x86-64
// does), so that a run of set operations takes half the instructions.
using TWords = std::uint64_t __attribute__((vector_size(16)));

inline TWords WordsOf(const TBits& set) {
    return TWords{set.Low, set.High};
}
inline TBits BitsOf(TWords words) {
    return TBits{words[0], words[1]};
}

// For every cell at once, whether it lies in at least one, two and three of the sets added.
class TFewCounts {
  public:
    void Add(const TBits& set) {
        const TWords p = WordsOf(set);
        thrice_ |= twice_ & p;
        twice_ |= once_ & p;
        once_ |= p;
    }
    // The same for the cells of `set` within `cells`.
    void Add(const TBits& set, TWords cells) { Add(BitsOf(WordsOf(set) & cells)); }
    TBits Once() const { return BitsOf(once_); }
    TBits Twice() const { return BitsOf(twice_); }
    TBits Thrice() const { return BitsOf(thrice_); }

  private:
    TWords once_{};
    TWords twice_{};
    TWords thrice_{};
};

// For every cell at once, in how many of the sets added it lies (up to 15), counted in binary:
// one bit board per digit of the count.
class TCellCounts {
  public:
    void Add(TBits set) {
        TWords carry = WordsOf(set);
        for (TWords& d : digits_) {
            const TWords next = d & carry;
            d = d ^ carry;
            carry = next;
        }
    }
    // The cells of `cells` that lie in exactly `count` of the sets.
    TBits Exactly(int count, TBits cells) const {
        TWords in = WordsOf(cells);
        for (int bit = 0; bit < 4; ++bit)
            in &= (count >> bit & 1) != 0 ? digits_[std::size_t(bit)] : ~digits_[std::size_t(bit)];
        return BitsOf(in);
    }

  private:
    TWords digits_[4]{};
};

} // namespace Search
