// The pseudo-random generator and its draws.
#include "Support.h"

namespace {

using RandomNumbersTest = SolverTestBase;

TEST_F(RandomNumbersTest, FirstDrawFromTheStartStateIs346) {
    EXPECT_EQ(RandomNumbers::Draw(), 346U);
    // The state steps to state * Multiplier + 1, and from 1 that gives this value.
    EXPECT_EQ(RandomNumbers::State(), RandomNumbers::Multiplier + 1);
}

TEST_F(RandomNumbersTest, DrawIsBits32To62OfTheNextState) {
    // A state whose successor has bit 63 set: the drawn value must drop it.
    RandomNumbers::SetState(0xFFFFFFFFFFFFFFFFULL);
    const std::uint64_t next = 0xFFFFFFFFFFFFFFFFULL * RandomNumbers::Multiplier + 1;
    // With bit 63 clear, the mask in the next check would change nothing and a draw of 32 bits
    // would pass too.
    ASSERT_NE(next >> 63, 0U);
    EXPECT_EQ(RandomNumbers::Draw(), std::uint32_t(next >> 32) & 0x7FFFFFFFU);
    EXPECT_EQ(RandomNumbers::State(), next);
}

TEST_F(RandomNumbersTest, RandomBelowZeroDrawsNothingAndOneDrawsOnce) {
    EXPECT_EQ(TPuzzle::RandomBelow(0), 0);
    // The state is compared as well as the result, since a draw thrown away would also return 0.
    EXPECT_EQ(RandomNumbers::State(), RandomNumbers::StartState);
    EXPECT_EQ(TPuzzle::RandomBelow(1), 0);
    EXPECT_EQ(RandomNumbers::State(), RandomNumbers::Multiplier + 1);
}

TEST_F(RandomNumbersTest, RandomBelowIsTheNextDrawModuloN) {
    for (int n : {2, 7, 10, 1000}) {
        const std::uint64_t state = RandomNumbers::State();
        const std::uint32_t draw = RandomNumbers::Draw();
        // Put back so that RandomBelow takes the same draw; the state then moves on, so each n is
        // tried from another one.
        RandomNumbers::SetState(state);
        EXPECT_EQ(TPuzzle::RandomBelow(n), int(draw % std::uint32_t(n))) << n;
    }
}

TEST_F(RandomNumbersTest, SeedFromClockPutsTheSecondsInTheLowHalf) {
    // The high half starts nonzero, so seeding that replaced only the low half would be caught.
    RandomNumbers::SetState(0xABCDEF0123456789ULL);
    FixClock(0xFEDCBA98U);
    TPuzzle::SeedFromClock();
    EXPECT_EQ(RandomNumbers::State(), 0x00000000FEDCBA98ULL);
}

} // namespace
