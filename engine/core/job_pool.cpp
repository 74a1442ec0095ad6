#include "engine/core/job_pool.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

namespace {
constexpr int kWatchMicroseconds = 500;
thread_local bool tInsideLoop = false;

// Tells the core that this is a wait loop, leaving its resources to the sibling hyperthread.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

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

JobPool::JobPool(int workers) : slices_(static_cast<size_t>(std::max(workers, 0)) + 1) {
    workers_.reserve(slices_.size() - 1);
    for (size_t i = 1; i < slices_.size(); ++i) workers_.emplace_back([this, i] { WorkerMain(i); });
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
    loop_ = Loop{context, run, count, grain};
    const size_t runs = RunCount(count, grain), threads = slices_.size();
    for (size_t i = 0; i < threads; ++i) {
        slices_[i].next.store(runs * i / threads, std::memory_order_relaxed);
        slices_[i].end = runs * (i + 1) / threads;
    }
    open_.store(true);
    generation_.fetch_add(1);
    if (sleepers_.load() > 0) {
        { std::lock_guard lock(mutex_); }  // a worker between its last look and its wait hears this
        wake_.notify_all();
    }
    TakeRuns(loop_, 0);
    // Workers that come later take no part; those in the loop finish their runs.
    open_.store(false);
    while (inLoop_.load() > 0) std::this_thread::yield();
    std::exception_ptr error;
    {
        std::lock_guard lock(mutex_);
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

void JobPool::TakeRuns(const Loop& loop, size_t participant) {
    InsideLoopScope inside;
    const size_t threads = slices_.size();
    for (size_t k = 0; k < threads; ++k) {
        Slice& slice = slices_[(participant + k) % threads];
        for (size_t run; (run = slice.next.fetch_add(1, std::memory_order_relaxed)) < slice.end;) {
            const size_t begin = run * loop.grain;
            try {
                loop.run(loop.context, run, begin, std::min(begin + loop.grain, loop.count));
            } catch (...) {
                for (Slice& s : slices_) s.next.store(s.end, std::memory_order_relaxed);  // skip runs not yet begun
                std::lock_guard lock(mutex_);
                if (!error_) error_ = std::current_exception();
            }
        }
    }
}

void JobPool::WorkerMain(size_t participant) {
    uint64_t seen = 0;
    for (;;) {
        // A frame opens several loops in quick succession: look out for the next one a little
        // while before sleeping, since waking a sleeping thread takes longer than most loops.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchMicroseconds);
        for (int polls = 1; generation_.load() == seen && !stopping_.load(); ++polls) {
            CpuRelax();
            if (polls % 64 == 0 && std::chrono::steady_clock::now() > giveUp) break;
        }
        if (generation_.load() == seen && !stopping_.load()) {
            std::unique_lock lock(mutex_);
            ++sleepers_;
            wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
            --sleepers_;
        }
        if (stopping_.load()) return;
        seen = generation_.load();
        ++inLoop_;
        // Counted in before reading the loop: the caller cannot refill it until this one leaves.
        if (open_.load() && generation_.load() == seen) TakeRuns(loop_, participant);
        --inLoop_;
    }
}

}  // namespace engine
