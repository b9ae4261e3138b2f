#pragma once
// Input events carry the window system's own time stamp; timers run on the
// timer service's clock. This maps one to the other.

#include <cstdint>

// The time of an input event stamped eventMs (milliseconds, wrapping at 32
// bits) on a clock that reads nowMs. The X server stamps events from the same
// monotonic clock, cut to 32 bits, so the difference is the event's age; a
// stamp from another clock (a display on another machine) gives an age beyond
// any plausible delay, or one in the future, and the event then counts as now.
inline std::uint64_t EventTimeOnClock(std::uint64_t nowMs, std::uint32_t eventMs) {
  constexpr std::uint32_t kPlausibleAgeMs = 5000;
  const std::uint32_t age = static_cast<std::uint32_t>(nowMs) - eventMs;
  return age <= kPlausibleAgeMs && age <= nowMs ? nowMs - age : nowMs;
}
