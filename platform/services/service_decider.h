// The one place where a stand-in service learns how a call ends. Scripted runs answer from a queue
// that tests fill; the player's panels answer in user mode.
#pragma once

#include "platform/services/service_answer.h"

#include <functional>

namespace platform {

class ServiceDecider {
public:
    using Answer = std::function<void(const ServiceAnswer&)>;

    virtual ~ServiceDecider() = default;

    // Calls `answer` on the main thread on a later frame than this call, or never (NeverAnswers).
    virtual void Decide(const ServiceQuestion& question, Answer answer) = 0;
};

}  // namespace platform
