// The job pool: every item once whatever the split, errors carried back to the caller, and loops
// started from inside a loop or too short to share run on the calling thread.
#include "engine/core/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::JobPool;

TEST(JobPoolTest, EveryItemRunsExactlyOnceForAnySplit) {
    JobPool pool(3);
    struct Case {
        size_t count, grain;
    };
    // The table sits on the edges of splitting: no items, a count equal to the grain, one item
    // more than the grain (6 by 5), a last part that is not full (1000 by 7) and a grain of 0.
    // With a count of 0 the hits vector is empty, so the body must not run at all.
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{5, 5}, Case{6, 5}, Case{1000, 7}, Case{1000, 1}, Case{64, 0}}) {
        std::vector<std::atomic<int>> hits(c.count);
        // Three loops run back to back on one pool, so a total of 3 per item also shows that the
        // pool can be reused. The counters are read right after, which relies on ForEach returning
        // after its items are done.
        for (int round = 0; round < 3; ++round) pool.ForEach(c.count, c.grain, [&](size_t i) { ++hits[i]; });
        for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(hits[i].load(), 3) << "item " << i << " of " << c.count << " by " << c.grain;
    }
}

TEST(JobPoolTest, AnErrorReachesTheCallerAndThePoolGoesOn) {
    JobPool pool(3);
    std::atomic<int> ran = 0;
    EXPECT_THROW(pool.ForEach(1000, 8,
                              [&](size_t i) {
                                  ++ran;
                                  if (i == 500) throw std::runtime_error("bad item");
                              }),
                 std::runtime_error);
    // How many items run besides the throwing one depends on thread timing, so the count is just
    // bounded.
    EXPECT_GE(ran.load(), 1);
    EXPECT_LE(ran.load(), 1000);

    std::atomic<int> after = 0;
    pool.ForEach(1000, 8, [&](size_t) { ++after; });
    EXPECT_EQ(after.load(), 1000);
}

TEST(JobPoolTest, ShortNestedAndWorkerlessLoopsRunOnTheCallingThread) {
    JobPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    bool shortOnCaller = true;
    // Count equals grain here, so there is nothing to share. The plain bool relies on that: writes
    // from several threads would be a data race.
    pool.ForEach(4, 4, [&](size_t) { shortOnCaller = shortOnCaller && std::this_thread::get_id() == caller; });
    EXPECT_TRUE(shortOnCaller);

    std::atomic<int> nestedElsewhere = 0, inner = 0;
    pool.ForEach(64, 1, [&](size_t) {
        // The outer item may run on a worker or on the caller, so the inner loop is compared with
        // this thread, not with `caller`.
        const std::thread::id outer = std::this_thread::get_id();
        pool.ForEach(16, 1, [&](size_t) {
            ++inner;
            if (std::this_thread::get_id() != outer) ++nestedElsewhere;
        });
    });
    EXPECT_EQ(inner.load(), 64 * 16);
    EXPECT_EQ(nestedElsewhere.load(), 0);

    JobPool none(0);
    bool allOnCaller = true;
    none.ForEach(100, 1, [&](size_t) { allOnCaller = allOnCaller && std::this_thread::get_id() == caller; });
    EXPECT_TRUE(allOnCaller);
}
