/*
 * Holds posted tasks in one mutex-guarded list until RunPending takes them as a batch and runs
 * them in posting order on the calling thread.
 */
#include "engine/core/main_thread_queue.h"

#include "engine/core/log.h"

#include <exception>
#include <string>

namespace engine {

namespace {
struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

QueueState& State() {
    static QueueState state;
    return state;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.tasks.push_back(std::move(task));
}

int MainThreadQueue::RunPending() {
    QueueState& s = State();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        // The swap empties the shared list and lets tasks run unlocked, so a task may call Post
        // without deadlock.
        batch.swap(s.tasks);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            // A task that throws a std::exception is logged and still counted, and the rest of the
            // batch runs.
            Log::Error(std::string("main-thread task failed: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::HasPending() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.tasks.empty();
}

void MainThreadQueue::Clear() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.tasks.clear();
}

}  // namespace engine
