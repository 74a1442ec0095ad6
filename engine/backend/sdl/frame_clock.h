// The desktop's clock for frame pacing: seconds since start, and a wait that sleeps most of
// the way and spins the last millisecond, since a plain sleep overshoots by a millisecond or more.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
public:
    FrameClock();
    double Now() const;
    void WaitUntil(double seconds) const;

private:
    uint64_t start_;
    double secondsPerTick_;
};

}  // namespace engine
