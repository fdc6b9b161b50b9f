// The pseudo-random generator and its draws.
#include "Support.h"

namespace {

using GeneratorTest = SolverTestBase;

TEST_F(GeneratorTest, FirstDrawFromTheStartStateIs346) {
    EXPECT_EQ(RandomGenerator::Draw(), 346U);
    // One step multiplies the state by Multiplier and adds 1, so this is the state that follows 1.
    EXPECT_EQ(RandomGenerator::State(), RandomGenerator::Multiplier + 1);
}

TEST_F(GeneratorTest, DrawIsBits32To62OfTheNextState) {
    // A state whose successor has bit 63 set: the drawn value must drop it.
    RandomGenerator::SetState(0xFFFFFFFFFFFFFFFFULL);
    // The unsigned product wraps modulo 2^64; all ones acts as -1 there, so the next state is 1 -
    // Multiplier.
    const std::uint64_t next = 0xFFFFFFFFFFFFFFFFULL * RandomGenerator::Multiplier + 1;
    ASSERT_NE(next >> 63, 0U);
    EXPECT_EQ(RandomGenerator::Draw(), std::uint32_t(next >> 32) & 0x7FFFFFFFU);
    EXPECT_EQ(RandomGenerator::State(), next);
}

TEST_F(GeneratorTest, RandomBelowZeroDrawsNothingAndOneDrawsOnce) {
    EXPECT_EQ(TPuzzle::RandomBelow(0), 0);
    EXPECT_EQ(RandomGenerator::State(), RandomGenerator::StartState);
    EXPECT_EQ(TPuzzle::RandomBelow(1), 0);
    // A bound of 1 can only give 0 and still uses up one draw, which moves every later draw on by
    // one.
    EXPECT_EQ(RandomGenerator::State(), RandomGenerator::Multiplier + 1);
}

TEST_F(GeneratorTest, RandomBelowIsTheNextDrawModuloN) {
    for (int n : {2, 7, 10, 1000}) {
        const std::uint64_t state = RandomGenerator::State();
        const std::uint32_t draw = RandomGenerator::Draw();
        // Rewinding makes RandomBelow use the very draw just read.
        RandomGenerator::SetState(state);
        EXPECT_EQ(TPuzzle::RandomBelow(n), int(draw % std::uint32_t(n))) << n;
    }
}

TEST_F(GeneratorTest, SeedFromClockPutsTheSecondsInTheLowHalf) {
    RandomGenerator::SetState(0xABCDEF0123456789ULL);
    // Bit 31 of these seconds is set, so a sign-extended seed would show ones in the high half.
    FixClock(0xFEDCBA98U);
    TPuzzle::SeedFromClock();
    EXPECT_EQ(RandomGenerator::State(), 0x00000000FEDCBA98ULL);
}

} // namespace
