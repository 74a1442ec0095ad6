// A device clock and a monotonic clock that move only when a test moves them, so what the
// tamper-resistant clock reads never depends on how fast, or how loaded, the machine is.
#pragma once

#include "platform/secure_clock.h"

#include <chrono>
#include <cstdint>

namespace platform_test {

struct ManualClocks {
    static constexpr std::int64_t kStart = 1'780'000'000'000LL;  // some day in 2026

    std::int64_t device = kStart;   // the player may set it anywhere
    std::int64_t monotonic = 5'000;

    // Reads these clocks for as long as this object lives.
    platform::ClockSource Source() {
        return {[this] { return device; }, [this] { return monotonic; }};
    }

    // Time passes on the device: both clocks move on.
    void Advance(std::chrono::milliseconds by) {
        device += by.count();
        monotonic += by.count();
    }
};

}  // namespace platform_test
