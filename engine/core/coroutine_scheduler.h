// Runs the behaviours' coroutines: each starts at once up to its first wait; a waiting one sits
// in the list of the pass that checks its wait (fixed step, frame, end of frame), one parked on a
// completion sits apart until the completion wakes it, and the pass resumes those whose wait is
// over in their start order (engine internal, run by the world).
#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/coroutine_state.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
struct TimeState;

class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const TimeState& time) : time_(time) {}
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, Co sequence);
    void Stop(Behaviour* owner, Coroutine coroutine);
    void StopAll(Behaviour* owner);
    bool IsRunning(Coroutine coroutine) const;

    // The awaiters' side: a wait checked by one of the passes, or a park on a completion that
    // Wake makes due in the next frame's pass.
    void Suspend(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                 std::function<bool()> until);
    void Park(CoroutineState* state, std::coroutine_handle<> at, std::shared_ptr<const Completion> completion);
    void Wake(uint64_t coroutineId) { woken_.push_back(coroutineId); }

    // The world's passes. A fixed step counts itself before its waiters are checked.
    void ResumeAfterFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Frees every coroutine still running, when the world ends.
    void DestroyAll();

private:
    enum WaitList { kWaitFixed = 0, kWaitFrame = 1, kWaitEnd = 2 };

    // Records where and since when a coroutine waits; false when it was stopped during this step.
    bool BeginWait(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind);
    void ResumeDue(WaitList list);
    bool IsDue(CoroutineState& state) const;
    void Resume(CoroutineState* state);
    void Finish(CoroutineState* state);

    const TimeState& time_;
    std::unordered_map<uint64_t, std::unique_ptr<CoroutineState>> coroutines_;
    std::vector<uint64_t> waiting_[3];  // by WaitList
    std::vector<uint64_t> woken_;       // parked on a completion that finished
    uint64_t nextId_ = 1;
    int fixedStepIndex_ = 0;
};

}  // namespace engine
