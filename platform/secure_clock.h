// A "now" that a player cannot wind back by setting the device clock back: it advances with the
// monotonic clock during a run and starts each run no earlier than the highest time seen before,
// which is kept in clock.json in the data folder (apart from the preferences, so clearing them does
// not reset it).
#pragma once

#include "platform/json_state_file.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

struct ClockSource {
    std::function<std::int64_t()> deviceUtcMilliseconds;  // the device clock; the player can set it
    std::function<std::int64_t()> monotonicMilliseconds;  // never goes back during a run

    static ClockSource System();
    bool IsSet() const { return deviceUtcMilliseconds && monotonicMilliseconds; }
};

class SecureClock {
public:
    static constexpr const char* kFileName = "clock.json";

    SecureClock(std::filesystem::path folder, ClockSource source = ClockSource::System());
    ~SecureClock();

    // UTC milliseconds since 1970-01-01.
    std::int64_t NowMilliseconds();
    std::chrono::system_clock::time_point Now();
    // The device clock as the player set it, for what shows the device's own date.
    std::chrono::system_clock::time_point DeviceNow() const;

    // The application is ending: the time reached so far becomes the floor of the next run.
    void OnApplicationEnding();

private:
    std::int64_t Current() const;
    void Persist(std::int64_t utcMilliseconds);

    JsonStateFile file_;
    ClockSource source_;
    std::int64_t anchorUtc_ = 0;
    std::int64_t anchorMonotonic_ = 0;
    std::int64_t lastPersisted_ = INT64_MIN;
};

}  // namespace platform
