// Answers stand-in services from queued outcomes, one queue per decision point; with an empty queue
// every call succeeds. Answers arrive on the next frame through the main-thread queue.
#pragma once

#include "platform/services/service_decider.h"

#include <array>
#include <deque>

namespace platform {

class ScriptedDecider : public ServiceDecider {
public:
    void Queue(ServiceDecision decision, ServiceAnswer answer);
    std::size_t Pending(ServiceDecision decision) const;
    void Clear();

    void Decide(const ServiceQuestion& question, Answer answer) override;

private:
    std::array<std::deque<ServiceAnswer>, static_cast<std::size_t>(ServiceDecision::Size)> queues_;
};

}  // namespace platform
