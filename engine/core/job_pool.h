// Worker threads that share the items of one loop with the thread that runs it. The engine hands
// them the per-object work of a large crowd (clips played, path steps posed, shapes placed,
// contacts searched), whose items touch nothing of each other; a short loop runs on the caller
// alone.
//
//   JobPool::Shared().ForEach(players.size(), 32, [&](size_t i) { players[i]->ApplyPose(); });
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class JobPool {
public:
    // The pool the engine's systems share: one worker per spare core, a few at most, started on
    // first use.
    static JobPool& Shared();

    explicit JobPool(int workers);
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    int workerCount() const { return static_cast<int>(workers_.size()); }

    // Calls body(i) once for every i in [0, count), in runs of `grain` items spread over the
    // workers and the caller, and returns when every call has returned. Each thread starts on a
    // slice of its own, the same for the same count, so that a crowd's objects stay in the same
    // core's cache from loop to loop; it then helps with the others' slices. The first exception
    // thrown by a call is rethrown here once the others are done; runs not yet begun are skipped.
    template <class Body>
    void ForEach(size_t count, size_t grain, Body&& body) {
        ForEachRun(count, grain, [&body](size_t, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) body(i);
        });
    }

    // As ForEach, a run at a time: body(run, begin, end) for runs 0 to RunCount(count, grain) - 1,
    // so that each run can keep what it finds apart for the caller to join in order.
    template <class Body>
    void ForEachRun(size_t count, size_t grain, Body&& body) {
        grain = std::max<size_t>(grain, 1);
        if (!Shares(count, grain)) {
            for (size_t run = 0, begin = 0; begin < count; ++run, begin += grain) body(run, begin, std::min(begin + grain, count));
            return;
        }
        using Callable = std::remove_reference_t<Body>;
        Run(count, grain, &body, [](void* context, size_t run, size_t begin, size_t end) {
            (*static_cast<Callable*>(context))(run, begin, end);
        });
    }

    static size_t RunCount(size_t count, size_t grain) {
        grain = std::max<size_t>(grain, 1);
        return (count + grain - 1) / grain;
    }

    // Whether a loop of this size goes to the workers. One of fewer than kShareFromRuns full
    // runs, or one started from inside a loop of the pool, runs on the caller: sharing so little
    // would cost more than it saves.
    static constexpr size_t kShareFromRuns = 4;
    bool Shares(size_t count, size_t grain) const {
        return count >= std::max<size_t>(grain, 1) * kShareFromRuns && !workers_.empty() && !InsideLoop();
    }

private:
    using RunFunction = void (*)(void* context, size_t run, size_t begin, size_t end);
    struct Loop {
        void* context = nullptr;
        RunFunction run = nullptr;
        size_t count = 0;
        size_t grain = 1;
    };

    // The runs one thread starts on; any thread may take them.
    struct alignas(64) Slice {
        std::atomic<size_t> next = 0;
        size_t end = 0;
    };

    static bool InsideLoop();
    void Run(size_t count, size_t grain, void* context, RunFunction run);
    void TakeRuns(const Loop& loop, size_t participant);
    void WorkerMain(size_t participant);

    // A loop is handed over without a lock: the caller fills loop_ and the slices while no worker
    // is in a loop, then opens it; a worker counts itself in before it reads them, and the caller
    // closes the loop before it waits for that count to fall to zero.
    Loop loop_;
    std::vector<Slice> slices_;  // one per thread, the caller's first
    std::atomic<uint64_t> generation_ = 0;  // of the last loop opened
    std::atomic<bool> open_ = false;        // workers may still join the current loop
    std::atomic<int> inLoop_ = 0;           // workers that joined it and have not left
    std::atomic<bool> stopping_ = false;
    // Only sleeping and the first error take the mutex.
    std::mutex mutex_;
    std::condition_variable wake_;  // a loop opened, or the pool is stopping
    std::atomic<int> sleepers_ = 0;
    std::exception_ptr error_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
