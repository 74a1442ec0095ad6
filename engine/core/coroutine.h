// Timed step sequences: C++20 coroutines returning engine::Co, started by a behaviour and
// tied to it. A body reads top to bottom with waits between its steps:
//
//   engine::Co Blink(int times) {
//       for (int i = 0; i < times; ++i) {
//           renderer->SetEnabled(!renderer->enabled());
//           co_await engine::WaitForSeconds(0.1f);
//       }
//   }
//   StartCoroutine(Blink(3));
//
// Coroutines resume in fixed phases of the frame; those that wake in the same phase of the same
// frame resume in the order they were started. A coroutine whose owner is deactivated or
// destroyed is dropped, never resumed. `co_await OtherCo()` runs another sequence as one step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct CoroutineState;

class Co {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Co() = default;
    Co(Co&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Co& operator=(Co&& other) noexcept;
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co();

    // Awaiting a Co runs it at once as a nested step of the awaiting sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Co(Handle h) : handle_(h) {}
    Handle handle_;
};

// What StartCoroutine returns; empty when the coroutine could not start.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine, Coroutine) = default;
};

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, FixedUpdate, EndOfFrame, Until, Completion };

class Completion;

namespace detail {
// Suspends the coroutine of `h` until the wait is over.
void SuspendOn(Co::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
// Parks the coroutine of `h` on a completion, which wakes it when it finishes. Without one, or
// with a cancelled one, nothing wakes it: it waits until its owner stops it.
void SuspendOnCompletion(Co::Handle h, std::shared_ptr<const Completion> completion);
}

// Waits that many seconds of scaled time (frozen at time scale 0).
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { detail::SuspendOn(h, WaitKind::Seconds, seconds_, {}); }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waits that many seconds of unscaled time.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { detail::SuspendOn(h, WaitKind::Realtime, seconds_, {}); }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Resumes in the next frame, after Update.
class NextFrame {
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes after FixedUpdate in the next fixed step.
class WaitForFixedUpdate {
public:
    WaitForFixedUpdate() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { detail::SuspendOn(h, WaitKind::FixedUpdate, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after it was presented.
class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame, after Update, in which the condition holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) { detail::SuspendOn(h, WaitKind::Until, 0, std::move(condition_)); }
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

// Resumes in the first later frame in which the condition no longer holds.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) {
        detail::SuspendOn(h, WaitKind::Until, 0, [c = std::move(condition_)] { return !c(); });
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

// An operation that finishes later (a path-tween part, a request): awaiting it resumes the
// waiter in the first frame after Finish. A cancelled completion never resumes its waiters.
// Waiters are parked, not polled: a crowd waiting on its walks costs nothing until they end.
class Completion {
public:
    bool isDone() const { return state_ == State::Done; }
    bool isCancelled() const { return state_ == State::Cancelled; }
    void Finish();
    void Cancel();

private:
    friend void detail::SuspendOnCompletion(Co::Handle h, std::shared_ptr<const Completion> completion);
    enum class State { Pending, Done, Cancelled };
    State state_ = State::Pending;
    // Ids of the coroutines parked on it; waiting is not a change of the operation.
    mutable std::vector<uint64_t> waiters_;
};

class WaitForCompletion {
public:
    explicit WaitForCompletion(std::shared_ptr<const Completion> completion) : completion_(std::move(completion)) {}
    bool await_ready() const noexcept { return completion_ && completion_->isDone(); }
    void await_suspend(Co::Handle h) const { detail::SuspendOnCompletion(h, completion_); }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<const Completion> completion_;
};

}  // namespace engine
