// The fixture of the solver tests: a fresh generator and a clock that can stand still.
#pragma once

#include "LiteralSolver.h"
#include "Scenarios.h"
#include "engine/RandomNumbers.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Puts the generator back to its start state before each test and the system clock back after.
class SolverTestBase : public ::testing::Test {
  protected:
    void SetUp() override { RandomNumbers::SetState(RandomNumbers::StartState); }
    void TearDown() override { SetCalendarClock({}); }

    // A clock that stands still at `seconds`.
    static void FixClock(std::uint32_t seconds) {
        SetCalendarClock([seconds] { return seconds; });
    }
};
