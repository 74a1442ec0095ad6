/*
 * Checks scalar helpers for rounding, wrapping, angles, interpolation and damping, mainly where a
 * simple formula would go wrong: halves, negative input, zero ranges and frames of zero length.
 * Rounding, wrapping and angle differences are driven by tables, the rest by direct calls. Which
 * overload a call picks is checked at compile time, so a mistake there stops the build instead of
 * failing a test.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using engine::Mathf;

namespace {

struct RoundCase {
    float input;
    float rounded;
};

class MathfRound : public testing::TestWithParam<RoundCase> {};

TEST_P(MathfRound, HalvesGoToTheEvenNeighbour) {
    const RoundCase& c = GetParam();
    // The expected 0 for -0.5 also accepts negative zero, since the two compare equal.
    EXPECT_EQ(Mathf::Round(c.input), c.rounded);
    EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.rounded));
}

INSTANTIATE_TEST_SUITE_P(Table, MathfRound,
                         testing::Values(RoundCase{0.5f, 0.0f}, RoundCase{1.5f, 2.0f}, RoundCase{2.5f, 2.0f},
                                         RoundCase{3.5f, 4.0f}, RoundCase{-0.5f, 0.0f}, RoundCase{-1.5f, -2.0f},
                                         RoundCase{-2.5f, -2.0f}, RoundCase{2.4f, 2.0f}, RoundCase{2.6f, 3.0f},
                                         RoundCase{-2.6f, -3.0f}));

TEST(Mathf, FloorAndCeilToIntGoTowardsInfinitiesNotZero) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test on the sign bit would give the wrong answer
    // here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, IntegerOverloadsOnlyForAllIntegerArguments) {
    // Checks the return type, which the value checks below cannot do: an int result and a float
    // result of 3 would compare equal.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2)), int>);
    // A mixed call is not ambiguous: it takes the float version, as in the classic engine.
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Abs(-7), 7);
    EXPECT_EQ(Mathf::Abs(-7.5f), 7.5f);
}

struct WrapCase {
    float t;
    float length;
    float repeat;
    float pingPong;
};

class MathfWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(MathfWrap, RepeatAndPingPongHandleNegatives) {
    const WrapCase& c = GetParam();
    // Repeat wraps into the range from 0 up to but not including length. PingPong runs up to
    // length and back, so it can return length itself.
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << "t=" << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << "t=" << c.t;
}

// Repeat(-1, 3) moves up by one length to 2. PingPong has a period of twice the length: -1 moves
// up by 6 to 5, which is 1 short of the end of the way back. At t = 3 Repeat is back at 0 while
// PingPong is at its peak of 3.
INSTANTIATE_TEST_SUITE_P(Table, MathfWrap,
                         testing::Values(WrapCase{0.5f, 3.0f, 0.5f, 0.5f}, WrapCase{7.0f, 3.0f, 1.0f, 1.0f},
                                         WrapCase{3.0f, 3.0f, 0.0f, 3.0f}, WrapCase{-1.0f, 3.0f, 2.0f, 1.0f},
                                         WrapCase{-3.0f, 3.0f, 0.0f, 3.0f}, WrapCase{-4.0f, 3.0f, 2.0f, 2.0f},
                                         WrapCase{5.0f, 2.0f, 1.0f, 1.0f}, WrapCase{4.0f, 2.0f, 0.0f, 0.0f},
                                         WrapCase{-0.5f, 2.0f, 1.5f, 0.5f}));

struct AngleCase {
    float current;
    float target;
    float delta;
};

class MathfDeltaAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(MathfDeltaAngle, TakesTheShortWayRound) {
    const AngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
        << c.current << " -> " << c.target;
}

// Results lie above -180 and up to 180. A half turn comes out as +180 in either direction, as 10
// to 190 and 190 to 10 show. From 0 to -190 the short way is +170.
INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngle,
                         testing::Values(AngleCase{0, 350, -10}, AngleCase{350, 10, 20}, AngleCase{10, 190, 180},
                                         AngleCase{190, 10, 180}, AngleCase{0, 540, 180}, AngleCase{0, -190, 170},
                                         AngleCase{-720, 30, 30}, AngleCase{45, 45, 0}));

TEST(Mathf, AngleInterpolationCrossesZero) {
    // The result is not wrapped: the short way from 350 to 10 is +20, and half of it gives 360
    // rather than 0. In the same way the clamped case below ends at -10, not 350.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t clamps to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The allowed 30 degrees exceed the 20 that remain, so the target is returned as it was
    // passed, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, LerpFamily) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A reversed range works as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A range of zero width would divide by zero, and the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2 * t): for 0.25 that is 0.0625 * 2.5 = 0.15625, times the range
    // of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, SmoothDampReachesTheTargetWithoutOvershooting) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = value;
    for (int frame = 0; frame < 100; ++frame) {  // 2 s at 50 steps a second
        // Velocity is passed by reference and carries the motion from one frame to the next, so
        // the same variable must go into each call.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // The peak is tracked in each frame, because an overshoot that settled back would not show
        // in the final value.
        highest = Mathf::Max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    EXPECT_LE(highest, 10.0f);
}

TEST(Mathf, SmoothDampRespectsTheSpeedLimit) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 50; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 0.02f);
    // The lower bound shows that the value does move at nearly the limit. Without it, a value that
    // stayed at 0 would pass.
    EXPECT_GT(value, 1.5f);
    EXPECT_LT(value, 2.1f);  // one second at two units a second
}

TEST(Mathf, SmoothDampOnAPausedFrameKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    // With a frame time of 0, a velocity computed as distance over time would be 0 / 0. The finite
    // check matters because a NaN would be carried into the following frames.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));

    velocity = 4.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    // A paused frame keeps the velocity it was given, so the motion can go on at the same speed
    // afterwards.
    EXPECT_FLOAT_EQ(velocity, 4.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance grows with the values: 0.5 is accepted next to a million, while 0.001 is too
    // much next to 1. Near zero it shrinks, so 0 and 0.000001 differ.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, IsPowerOfTwo) {
    for (int value : {1, 2, 4, 1024, 1 << 30}) EXPECT_TRUE(Mathf::IsPowerOfTwo(value)) << value;
    // Zero needs its own care, since the usual bit test value & (value - 1) gives 0 for it as
    // well.
    for (int value : {0, 3, 6, 1023, -4}) EXPECT_FALSE(Mathf::IsPowerOfTwo(value)) << value;
}

TEST(Mathf, Constants) {
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest positive float cannot be represented and rounds to 0, which larger
    // values would not do.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // the smallest positive float
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0.0f);
}

}  // namespace
