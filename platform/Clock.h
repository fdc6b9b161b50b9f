// The calendar clock that seeds the random generator.
#pragma once

#include <cstdint>
#include <functional>

// The calendar clock: whole seconds since 1970-01-01 00:00 UTC, as a 32-bit unsigned number.
std::uint32_t CalendarSeconds();

// Replaces the calendar clock, for tests; an empty function restores the system clock.
void SetCalendarClock(std::function<std::uint32_t()> clock);
