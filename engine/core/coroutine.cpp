/*
 * Links the coroutine frames to the scheduler. A Co owns its frame until Release; awaiting one
 * passes the parent's state down and control into it, and its end passes control back. The
 * awaiters hand their waits to the current world's scheduler, and a Completion wakes its waiters
 * by id.
 */
#include "engine/core/coroutine.h"

#include "engine/core/coroutine_state.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <exception>
#include <string>

namespace engine {

Co& Co::operator=(Co&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Co::~Co() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Co::await_suspend(Handle parent) noexcept {
    // The nested sequence shares its parent's state, so a wait inside it suspends the whole chain
    // under one id, with the nested frame as the place to resume.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    // A failed or stopped sequence does not hand control back to the step that awaited it.
    if (p.continuation && !(p.state && p.state->stopped)) return p.continuation;
    // Control goes back to the caller of resume(), which for a scheduled coroutine is the
    // scheduler's Resume. The finished frame stays suspended until its owner destroys it.
    return std::noop_coroutine();
}

void Co::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("coroutine stopped by an error: " + what);
    // This keeps FinalAwaiter from resuming the awaiting step and makes the scheduler end the
    // whole chain, so a try block around the co_await in the parent does not see the error.
    if (state) state->stopped = true;
}

namespace detail {

void SuspendOn(Co::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    CoroutineState* state = h.promise().state;
    World* world = World::Current();
    if (!state || !world) return;  // not started by a behaviour: it simply stays suspended
    world->coroutines_.Suspend(state, h, kind, seconds, std::move(until));
}

void SuspendOnCompletion(Co::Handle h, std::shared_ptr<const Completion> completion) {
    CoroutineState* state = h.promise().state;
    World* world = World::Current();
    if (!state || !world) return;
    // Only the id is kept, so a coroutine that ends before the completion does leaves nothing
    // dangling here: its id is just not found later.
    if (completion && !completion->isCancelled()) completion->waiters_.push_back(state->id);
    world->coroutines_.Park(state, h, std::move(completion));
}

}  // namespace detail

void Completion::Finish() {
    if (state_ != State::Pending) return;
    state_ = State::Done;
    if (waiters_.empty()) return;
    // Wake only queues the ids, so no coroutine body runs inside Finish and the list cannot change
    // during this loop.
    if (World* world = World::Current())
        for (uint64_t id : waiters_) world->coroutines_.Wake(id);
    waiters_.clear();
}

void Completion::Cancel() {
    if (state_ != State::Pending) return;
    state_ = State::Cancelled;
    waiters_.clear();  // they never resume
}

}  // namespace engine
