// The scheduler's record of one running sequence (engine internal).
#pragma once

#include "engine/core/coroutine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

struct CoroutineState {
    uint64_t id = 0;          // also the start order
    Behaviour* owner = nullptr;
    Co::Handle root;          // owns the frames of the whole chain
    std::coroutine_handle<> current;  // the innermost suspended frame
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    int registeredFrame = 0;
    int registeredFixedStep = 0;
    std::function<bool()> until;
    std::shared_ptr<const Completion> completion;  // kept alive while the coroutine is parked on it
    bool running = false;
    bool stopped = false;
};

}  // namespace engine
