// Whether the internet can be reached: a switch, on unless the device runs offline.
#pragma once

#include <atomic>

namespace platform {

class Reachability {
public:
    explicit Reachability(bool reachable = true) : reachable_(reachable) {}

    bool IsReachable() const { return reachable_.load(); }
    void SetReachable(bool reachable) { reachable_.store(reachable); }

private:
    std::atomic<bool> reachable_;
};

}  // namespace platform
