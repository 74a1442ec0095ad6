/*
 * Keeps the state of each coroutine in a map under a rising id, while wait lists and owners hold
 * only ids. Start resumes the body, whose awaiters call back into Suspend or Park to record where
 * to go on; a pass then collects the ids that are due and calls Resume on each. Stopping and
 * normal completion both go through Finish, which puts off the teardown while the body is running.
 * An id left in a list after its coroutine ended is dropped when the next lookup fails.
 */
#include "engine/core/coroutine_scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/time_state.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

Coroutine CoroutineScheduler::Start(Behaviour* owner, Co sequence) {
    Co::Handle root = sequence.Release();
    if (!root) return {};
    auto state = std::make_unique<CoroutineState>();
    state->id = nextId_++;
    state->owner = owner;
    state->root = root;
    state->current = root;
    // The awaiters find the scheduler's record through the promise, so this link must be set
    // before the first Resume.
    root.promise().state = state.get();
    CoroutineState* raw = state.get();
    coroutines_.emplace(raw->id, std::move(state));
    owner->coroutines_.push_back(raw->id);
    // Copied because Resume frees the state if the sequence ends before its first wait. The
    // returned handle is then non-empty although IsRunning already answers false.
    const uint64_t id = raw->id;
    Resume(raw);  // runs at once up to its first wait
    return Coroutine{id};
}

void CoroutineScheduler::Stop(Behaviour* owner, Coroutine coroutine) {
    auto it = coroutines_.find(coroutine.id);
    // A handle that belongs to another behaviour is ignored, so a component can stop only its own
    // coroutines.
    if (it == coroutines_.end() || it->second->owner != owner) return;
    it->second->stopped = true;
    Finish(it->second.get());
}

void CoroutineScheduler::StopAll(Behaviour* owner) {
    // Works on a copy, since Finish erases ids from the owner's list.
    std::vector<uint64_t> ids = owner->coroutines_;
    for (uint64_t id : ids) {
        auto it = coroutines_.find(id);
        if (it == coroutines_.end()) continue;
        it->second->stopped = true;
        Finish(it->second.get());
    }
}

bool CoroutineScheduler::IsRunning(Coroutine coroutine) const {
    auto it = coroutines_.find(coroutine.id);
    return it != coroutines_.end() && !it->second->stopped;
}

bool CoroutineScheduler::BeginWait(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind) {
    state->current = at;
    if (state->stopped) return false;  // stopped during this step: it ends at this wait
    state->kind = kind;
    // The frame and the fixed step are noted so that IsDue can hold a wait back until a later one.
    state->registeredFrame = time_.frameCount;
    state->registeredFixedStep = fixedStepIndex_;
    return true;
}

void CoroutineScheduler::Suspend(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                                 std::function<bool()> until) {
    if (!BeginWait(state, at, kind)) return;
    state->until = std::move(until);
    switch (kind) {
        case WaitKind::Seconds: state->wakeTime = time_.time + seconds; break;
        case WaitKind::Realtime: state->wakeTime = time_.realtime + seconds; break;
        default: break;
    }
    WaitList list = kind == WaitKind::FixedUpdate ? kWaitFixed : kind == WaitKind::EndOfFrame ? kWaitEnd : kWaitFrame;
    waiting_[list].push_back(state->id);
}

void CoroutineScheduler::Park(CoroutineState* state, std::coroutine_handle<> at,
                              std::shared_ptr<const Completion> completion) {
    // A parked coroutine joins no wait list, so the passes do not look at it until Wake queues its
    // id.
    if (BeginWait(state, at, WaitKind::Completion)) state->completion = std::move(completion);
}

void CoroutineScheduler::ResumeAfterFixedStep() {
    ++fixedStepIndex_;
    ResumeDue(kWaitFixed);
}

void CoroutineScheduler::ResumeFrame() { ResumeDue(kWaitFrame); }

void CoroutineScheduler::ResumeEndOfFrame() { ResumeDue(kWaitEnd); }

bool CoroutineScheduler::IsDue(CoroutineState& s) const {
    switch (s.kind) {
        // A wait made at step index 4 is due once ResumeAfterFixedStep has raised the index to 5.
        case WaitKind::FixedUpdate: return fixedStepIndex_ > s.registeredFixedStep;
        case WaitKind::EndOfFrame: return true;
        case WaitKind::NextFrame: return time_.frameCount > s.registeredFrame;
        // With time 10.0 in frame 100, a wait of 0.5 seconds gets wake time 10.5. The frame test
        // makes even a wait of 0 seconds last until frame 101.
        case WaitKind::Seconds: return time_.frameCount > s.registeredFrame && time_.time + kTimeSlack >= s.wakeTime;
        case WaitKind::Realtime:
            return time_.frameCount > s.registeredFrame && time_.realtime + kTimeSlack >= s.wakeTime;
        case WaitKind::Until:
            if (time_.frameCount <= s.registeredFrame) return false;
            try {
                return s.until && s.until();
            } catch (const std::exception& e) {
                Log::Error(std::string("a coroutine's wait condition failed: ") + e.what());
                s.stopped = true;
            }
            return false;
        case WaitKind::None:
        case WaitKind::Completion: return false;
    }
    return false;
}

void CoroutineScheduler::ResumeDue(WaitList list) {
    std::vector<uint64_t> waiting;
    // The list is emptied before the checks, so a wait registered while this pass resumes
    // coroutines lands in the fresh list and is first looked at in the next pass. This keeps a
    // loop on WaitForEndOfFrame, which is due at once, from running twice in one pass.
    waiting.swap(waiting_[list]);
    std::vector<uint64_t> due;
    if (list == kWaitFrame && !woken_.empty()) {
        std::vector<uint64_t> woken;
        // Swapped out because ids that are still too early are pushed back into woken_ during the
        // loop.
        woken.swap(woken_);
        for (uint64_t id : woken) {
            auto it = coroutines_.find(id);
            if (it == coroutines_.end() || it->second->stopped || it->second->kind != WaitKind::Completion) continue;
            // Finished in the frame it was awaited: it resumes in the next one.
            (time_.frameCount > it->second->registeredFrame ? due : woken_).push_back(id);
        }
    }
    for (uint64_t id : waiting) {
        auto it = coroutines_.find(id);
        if (it == coroutines_.end()) continue;
        CoroutineState& s = *it->second;
        if (s.stopped) continue;
        const bool ready = IsDue(s);
        // IsDue sets the flag when a wait condition throws; the coroutine is then ended here and
        // not put back into the list.
        if (s.stopped) {
            Finish(&s);
            continue;
        }
        (ready ? due : waiting_[list]).push_back(id);
    }
    std::sort(due.begin(), due.end());  // ids are the start order
    for (uint64_t id : due) {
        // Looked up again because a coroutine resumed earlier in this loop may have stopped this
        // one and freed its state.
        auto it = coroutines_.find(id);
        if (it == coroutines_.end() || it->second->stopped) continue;
        Resume(it->second.get());
    }
}

void CoroutineScheduler::Resume(CoroutineState* state) {
    state->kind = WaitKind::None;
    state->completion.reset();
    // While this is set, a stop that comes from inside the body only marks the state, since Finish
    // must not destroy a frame that is executing. The check after the resume then completes it.
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->stopped || state->root.done()) Finish(state);
}

void CoroutineScheduler::Finish(CoroutineState* state) {
    if (state->running) {
        state->stopped = true;  // it ends when it reaches its next wait
        return;
    }
    const uint64_t id = state->id;
    if (Behaviour* owner = state->owner) std::erase(owner->coroutines_, id);
    Co::Handle root = state->root;
    state->root = {};
    // The extracted node keeps the state alive until this function returns, while the map no
    // longer lists it. Destructors of the body's locals, run by the destroy below, therefore
    // already find the coroutine gone.
    auto node = coroutines_.extract(id);
    if (root) root.destroy();  // destroys the nested steps with it
}

void CoroutineScheduler::DestroyAll() {
    // Walking the roots is enough: a nested Co lives in the frame that awaits it, and its
    // destructor frees its own frame.
    for (auto& [id, state] : coroutines_)
        if (state->root) state->root.destroy();
    coroutines_.clear();
}

}  // namespace engine
