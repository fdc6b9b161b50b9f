// The calendar clock, replaceable for tests.
#include "platform/Clock.h"

#include <ctime>

namespace {

std::function<std::uint32_t()>& ClockOverride() {
    // Held inside the function so that it is built on first use, even when a call comes during
    // another file's static initialisation.
    static std::function<std::uint32_t()> clock;
    return clock;
}

} // namespace

std::uint32_t CalendarSeconds() {
    if (ClockOverride())
        return ClockOverride()();
    return std::uint32_t(std::time(nullptr));
}

void SetCalendarClock(std::function<std::uint32_t()> clock) {
    ClockOverride() = std::move(clock);
}
