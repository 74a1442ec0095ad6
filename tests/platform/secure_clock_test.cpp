/*
 * Tests a clock that starts from the device clock, or from a saved floor if that is later, and
 * then advances with a monotonic clock. Both sources are moved by hand, and a new run is modelled
 * by constructing another clock on the same folder. The state file in that folder is what stops
 * time from going back between runs.
 */
#include "platform/secure_clock.h"

#include "platform/preferences_store.h"
#include "tests/platform/manual_clocks.h"
#include "test_support.h"

namespace {

using platform::SecureClock;
using platform_test::ManualClocks;
using platform_test::TempFolder;

// A day is 86,400,000 milliseconds. The type is 64-bit because multiples such as 365 days,
// 31,536,000,000, do not fit in 32 bits.
constexpr std::int64_t kDay = 24 * 60 * 60 * 1000LL;
constexpr std::int64_t kStart = ManualClocks::kStart;

class SecureClockTest : public ::testing::Test {
protected:
    TempFolder folder;
    ManualClocks clocks;
};

TEST_F(SecureClockTest, AdvancesWithTheMonotonicClockNotTheDeviceClock) {
    SecureClock clock(folder.Path(), clocks.Source());
    EXPECT_EQ(clock.NowMilliseconds(), kStart);
    clocks.monotonic += 1500;
    clocks.device -= kDay;  // set back during the run
    EXPECT_EQ(clock.NowMilliseconds(), kStart + 1500);
    clocks.device += 10 * kDay;  // and forward
    clocks.monotonic += 500;
    EXPECT_EQ(clock.NowMilliseconds(), kStart + 2000);
}

TEST_F(SecureClockTest, NeverGoesBackWhenTheDeviceClockIsSetBackBetweenRuns) {
    {
        SecureClock clock(folder.Path(), clocks.Source());
        clocks.monotonic += 90'000;
        EXPECT_EQ(clock.NowMilliseconds(), kStart + 90'000);
        clock.OnApplicationEnding();
    }
    for (std::int64_t setBack : {std::int64_t{1000}, kDay, 365 * kDay}) {
        clocks.device = kStart - setBack;
        // The monotonic reading starts near zero again, so the 90 seconds of the first run can
        // come only from the saved floor.
        clocks.monotonic = 1;  // a new boot
        SecureClock clock(folder.Path(), clocks.Source());
        EXPECT_GE(clock.NowMilliseconds(), kStart + 90'000) << "set back by " << setBack;
    }
}

TEST_F(SecureClockTest, FollowsADeviceClockThatIsAheadAtTheStartOfARun) {
    { SecureClock clock(folder.Path(), clocks.Source()); }
    clocks.device = kStart + 3 * kDay;
    SecureClock clock(folder.Path(), clocks.Source());
    EXPECT_EQ(clock.NowMilliseconds(), kStart + 3 * kDay);
}

TEST_F(SecureClockTest, AKilledRunStillKeepsAFloorWithinAMinute) {
    TempFolder copy;
    {
        SecureClock clock(folder.Path(), clocks.Source());
        clocks.monotonic += 10 * 60'000;
        // Called for its effect: reading the time also writes the floor once enough time has
        // passed. Ten minutes have gone by and the floor may lag by up to one, which is why the
        // check below asks for nine.
        clock.NowMilliseconds();
        // What a kill at this moment leaves on disk; the destructor below writes afterwards.
        std::filesystem::copy_file(folder / SecureClock::kFileName, copy / SecureClock::kFileName);
    }
    clocks.device = kStart - kDay;
    SecureClock clock(copy.Path(), clocks.Source());
    EXPECT_GE(clock.NowMilliseconds(), kStart + 9 * 60'000);
}

TEST_F(SecureClockTest, ClearingThePreferencesDoesNotResetTheClock) {
    {
        SecureClock clock(folder.Path(), clocks.Source());
        // The time is not read after this step, so the destructor itself has to take the last
        // reading and write it.
        clocks.monotonic += kDay;
    }
    platform::PreferencesStore prefs(folder.Path());
    prefs.SetInt("Gold", 1);
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());

    clocks.device = kStart;
    SecureClock clock(folder.Path(), clocks.Source());
    EXPECT_GE(clock.NowMilliseconds(), kStart + kDay);
}

// The first large number is the greatest signed 64-bit value, to which no elapsed time can be
// added. The second is the greatest unsigned one, which a cast to signed would turn into -1.
// 253402300800000 is the first millisecond of the year 10000, just past the limit.
TEST_F(SecureClockTest, UnreadableStateIsReportedAndKeptAside) {
    // A floor past the year 9999 would overflow the clock and, saved again, pin it for good.
    for (const char* damaged : {"{\"highestSeenUtcMilliseconds\": \"soon\"}", "not json", "[]",
                                "{\"highestSeenUtcMilliseconds\": 9223372036854775807}",
                                "{\"highestSeenUtcMilliseconds\": 18446744073709551615}",
                                "{\"highestSeenUtcMilliseconds\": 253402300800000}",
                                "{\"highestSeenUtcMilliseconds\": -5}"}) {
        SCOPED_TRACE(damaged);
        TempFolder scratch;
        platform_test::WriteText(scratch / SecureClock::kFileName, damaged);
        platform_test::LogCapture log;
        SecureClock clock(scratch.Path(), clocks.Source());
        // A rejected floor counts for nothing, so the clock starts from the device clock as in an
        // empty folder.
        EXPECT_EQ(clock.NowMilliseconds(), kStart);
        EXPECT_TRUE(log.ErrorContains("clock state"));
        EXPECT_EQ(platform_test::FilesStartingWith(scratch.Path(), "clock.json.bad-").size(), 1u);
    }
}

}  // namespace
