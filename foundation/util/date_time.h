// Dates and times of the profile and the clock: milliseconds on the civil calendar, so the
// minimum value (0001-01-01 00:00 UTC) is a real date, as "never" is stored and shown.
#pragma once

#include <chrono>
#include <cstdint>

namespace game {

using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// Milliseconds from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kMillisecondsBeforeUnixEpoch = 62135596800000;

inline constexpr DateTime DateTimeMinValue() {
    return DateTime(std::chrono::milliseconds(-kMillisecondsBeforeUnixEpoch));
}

inline constexpr DateTime DateTimeFromUnixMilliseconds(std::int64_t milliseconds) {
    return DateTime(std::chrono::milliseconds(milliseconds));
}

inline constexpr std::int64_t UnixMilliseconds(DateTime time) {
    return time.time_since_epoch().count();
}

// Milliseconds since 0001-01-01: positive for every real date after its first instant.
inline constexpr std::int64_t DateTimeTicks(DateTime time) {
    return UnixMilliseconds(time) + kMillisecondsBeforeUnixEpoch;
}

inline constexpr DateTime DateTimeFromTicks(std::int64_t ticks) {
    return DateTimeFromUnixMilliseconds(ticks - kMillisecondsBeforeUnixEpoch);
}

}  // namespace game
