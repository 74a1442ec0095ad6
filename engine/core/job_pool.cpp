#include "engine/core/job_pool.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

namespace {
constexpr int kWatchMicroseconds = 500;
thread_local bool tInsideLoop = false;

// Marks the thread as running items, so that a loop started by an item runs inline.
class InsideLoopScope {
public:
    InsideLoopScope() { tInsideLoop = true; }
    ~InsideLoopScope() { tInsideLoop = false; }
};
}  // namespace

JobPool& JobPool::Shared() {
    // A handful of workers pays off for a crowd; more only add wake-ups.
    constexpr int kMostWorkers = 7;
    static JobPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMostWorkers));
    return pool;
}

JobPool::JobPool(int workers) {
    workers_.reserve(static_cast<size_t>(std::max(workers, 0)));
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerMain(); });
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool JobPool::InsideLoop() { return tInsideLoop; }

void JobPool::Run(size_t count, size_t grain, void* context, RunFunction run) {
    const Loop loop{context, run, count, grain};
    {
        std::lock_guard lock(mutex_);
        loop_ = loop;
        nextItem_.store(0, std::memory_order_relaxed);
        error_ = nullptr;
        open_ = true;
        ++generation_;
    }
    wake_.notify_all();
    TakeRuns(loop);
    std::exception_ptr error;
    {
        // Workers that wake after this take no part; those in the loop finish their runs.
        std::unique_lock lock(mutex_);
        open_ = false;
        finished_.wait(lock, [this] { return inLoop_ == 0; });
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

void JobPool::TakeRuns(const Loop& loop) {
    InsideLoopScope inside;
    for (;;) {
        const size_t begin = nextItem_.fetch_add(loop.grain, std::memory_order_relaxed);
        if (begin >= loop.count) return;
        try {
            loop.run(loop.context, begin, std::min(begin + loop.grain, loop.count));
        } catch (...) {
            nextItem_.store(loop.count, std::memory_order_relaxed);  // skip the runs not yet begun
            std::lock_guard lock(mutex_);
            if (!error_) error_ = std::current_exception();
        }
    }
}

void JobPool::WorkerMain() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A frame opens several loops in quick succession: look out for the next one a little
        // while before sleeping, since waking a sleeping thread takes longer than most loops.
        lock.unlock();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchMicroseconds);
        for (int polls = 1; generation_.load(std::memory_order_acquire) == seen; ++polls)
            if (polls % 64 == 0 && std::chrono::steady_clock::now() > giveUp) break;
        lock.lock();
        wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        ++inLoop_;
        const Loop loop = loop_;
        lock.unlock();
        TakeRuns(loop);
        lock.lock();
        if (--inLoop_ == 0 && !open_) finished_.notify_one();
    }
}

}  // namespace engine
