// Invoke and InvokeRepeating: a behaviour's registered method called by name once its delay of
// scaled time is over (in due order, ties in the order asked), and again every repeat interval
// (engine internal, run by the world).
#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct TimeState;

class DelayedCalls {
public:
    explicit DelayedCalls(const TimeState& time) : time_(time) {}
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Add(Behaviour* owner, std::string method, float delay, float repeatRate);
    // The owner's calls of `method`, or all of them.
    void Cancel(const Behaviour* owner, std::string_view method, bool all);
    bool Has(const Behaviour* owner, std::string_view method, bool any) const;

    void RunDue();

private:
    struct Invocation {
        Ptr<Behaviour> owner;
        std::string method;
        double dueTime;
        float repeatRate;
        int registeredFrame;
        uint64_t order;
    };

    const TimeState& time_;
    std::vector<Invocation> invokes_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
