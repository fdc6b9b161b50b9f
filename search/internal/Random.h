// The generator's own pseudo-random numbers: the same sequence on every machine and compiler.
#pragma once

#include <cstdint>
#include <utility>

namespace Search {

// SplitMix64: a 64-bit counter passed through a mixing function. Every draw and every bound
// is computed here, never by the standard library's distributions, whose results differ
// between implementations.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number from 0 to n - 1 (n from 1 to 2^32): the high half of a 32 x 32-bit product.
    std::uint32_t Below(std::uint32_t n) {
        return std::uint32_t((std::uint64_t(std::uint32_t(Next() >> 32)) * n) >> 32);
    }

    // Puts the n items in a random order.
    template <typename T> void Shuffle(T* items, int n) {
        for (int i = n - 1; i > 0; --i) {
            const int j = int(Below(std::uint32_t(i + 1)));
            std::swap(items[i], items[j]);
        }
    }

  private:
    std::uint64_t state_;
};

} // namespace Search
