/*
 * Pins down the quaternion's conventions with concrete turns: which way each Euler angle rotates,
 * that roll acts before pitch and pitch before yaw, and that the right operand of a product acts
 * first. Since q and -q are the same turn, rotations are mostly compared by the angle between them
 * or by what they do to a vector. The Euler tables go both ways, from angles to a quaternion and
 * back to angles in [0, 360). The remaining tests cover building, blending and inverting
 * rotations, with the results required for zero, opposite and non-unit input.
 */
#include "engine/math/quaternion.h"

#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The tolerance is absolute, which suits this file because the vectors compared here are all
// shorter than 4.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q included), within `degrees`.
testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 0.01f) {
    // The angle is kept so that a failure can say how far off the rotation is, which the raw
    // components do not show.
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

// Each component equal modulo 360 and each in [0, 360).
testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float tolerance = 2e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The negated form also rejects NaN, since both comparisons are false for it.
        if (!(actual[i] >= 0.0f && actual[i] < 360.0f))
            return testing::AssertionFailure() << actual << " has a component outside [0, 360)";
        // The difference is taken the short way round, so 359.999 against 0 counts as 0.001 and
        // not as nearly 360.
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance)
            return testing::AssertionFailure() << actual << " differs from " << expected;
    }
    return testing::AssertionSuccess();
}

struct TurnCase {
    // Contains spaces, which GoogleTest does not accept in a test name. It is therefore only
    // printed on failure, and the tests are named Case0, Case1 and so on by index.
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Carries no state of its own; each row applies one Euler rotation to one vector.
class QuaternionConvention : public testing::TestWithParam<TurnCase> {};

TEST_P(QuaternionConvention, EulerTurnsTheAxesThisWay) {
    const TurnCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.name;
}

// About 0.1736 and 0.9848, the down and forward parts of a forward vector pitched by 10 degrees.
// The multiplication test uses them again.
const float kSin10 = std::sin(10.0f * Mathf::Deg2Rad);
const float kCos10 = std::cos(10.0f * Mathf::Deg2Rad);

// The first six rows turn one axis at a time and fix the sign of each angle. The last three
// combine two quarter turns so that the wrong order gives another axis: yawing before pitching in
// "x then y" would end at right instead of down.
INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionConvention,
    testing::Values(
        TurnCase{"positive x pitches forward down", {10, 0, 0}, Vector3::forward(), {0, -kSin10, kCos10}},
        TurnCase{"positive x tips up towards forward", {90, 0, 0}, Vector3::up(), Vector3::forward()},
        TurnCase{"positive y yaws forward right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        TurnCase{"positive y yaws right to back", {0, 90, 0}, Vector3::right(), Vector3::back()},
        TurnCase{"positive z rolls right up", {0, 0, 90}, Vector3::right(), Vector3::up()},
        TurnCase{"positive z rolls up left", {0, 0, 90}, Vector3::up(), Vector3::left()},
        // Z is applied before Y: rolling up to left, then yawing left to forward.
        TurnCase{"z then y", {0, 90, 90}, Vector3::up(), Vector3::forward()},
        // X is applied before Y: pitching forward down, then yawing (down stays down).
        TurnCase{"x then y", {90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Z is applied before X: rolling right to up, then pitching up to forward.
        TurnCase{"z then x", {90, 0, 90}, Vector3::right(), Vector3::forward()}),
    [](const testing::TestParamInfo<TurnCase>& info) { return "Case" + std::to_string(info.index); });

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(-20, 170, 5), Vector3(80, -100, 200)}) {
        // The right operand acts first, so roll stands last in the product. The comparison ignores
        // sign because the composed quaternion may come out as the negative of the direct one.
        Quaternion composed = Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    }
}

// The expected angles need not be the input: many triples describe one turn, and this is the one
// eulerAngles has to report.
struct EulerCase {
    Vector3 input;
    Vector3 expected;
};

class QuaternionEulerAngles : public testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEulerAngles, RoundTripInto0To360) {
    const EulerCase& c = GetParam();
    Quaternion q = Quaternion::Euler(c.input);
    Vector3 angles = q.eulerAngles();
    // The first check fixes which triple is reported, the second that this triple still means the
    // same turn. Either could fail alone.
    EXPECT_TRUE(SameAngles(angles, c.expected)) << "from " << c.input;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << "from " << c.input;
}

// Expected pitch stays within 90 degrees of level, that is in [0, 90] or [270, 360). A pitch of
// 100 becomes 180 - 100 = 80 with yaw and roll each moved by 180. Looking straight down, roll
// works against yaw, so 50 and 20 merge into 30; looking straight up they add, so 30 and 20 merge
// into 50.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionEulerAngles,
                         testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-10, 0, 0}, {350, 0, 0}},
                                         EulerCase{{0, -10, 0}, {0, 350, 0}}, EulerCase{{0, 0, -10}, {0, 0, 350}},
                                         EulerCase{{30, 45, 60}, {30, 45, 60}},
                                         EulerCase{{-45, -90, -30}, {315, 270, 330}},
                                         EulerCase{{89, 10, 20}, {89, 10, 20}},
                                         EulerCase{{-89, 300, 359}, {271, 300, 359}},
                                         EulerCase{{0, 370, 0}, {0, 10, 0}},
                                         EulerCase{{10, 200, 300}, {10, 200, 300}},
                                         EulerCase{{45, 180, 0}, {45, 180, 0}},
                                         EulerCase{{0, 0, 180}, {0, 0, 180}},
                                         EulerCase{{-140.69f, 0, 0}, {320.69f, 180, 180}},
                                         // Straight up or down: yaw and roll share an axis, all of it goes to yaw.
                                         EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 50, 20}, {90, 30, 0}},
                                         EulerCase{{-90, 30, 20}, {270, 50, 0}},
                                         // Pitch past vertical comes back as the equivalent triple.
                                         EulerCase{{100, 0, 0}, {80, 180, 180}}));

TEST(Quaternion, EulerAnglesOfANonUnitQuaternion) {
    // Stored rotations are not always unit length; the turn they mean is the normalised one.
    Quaternion raw(0.0f, -140.0f, 0.0f, 50.0f);
    // The length is about 148.7, but only the ratio counts: twice atan(140 / 50) is 140.6938
    // degrees, and the negative y makes it a turn the other way.
    EXPECT_TRUE(SameAngles(raw.eulerAngles(), {0.0f, 360.0f - 140.6938f, 0.0f}));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    // None of these directions is parallel to up, so the cross product below never vanishes. The
    // last one is nearly vertical, where an unstable basis would show first.
    for (Vector3 direction : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 2, 3), Vector3(-4, -1, 0.5f),
                              Vector3(0.1f, -10, 0)}) {
        Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized())) << direction;
        // Up stays in the vertical plane through the direction, on the upper side, and no roll.
        Vector3 up = q * Vector3::up();
        // For the nearly vertical direction this is only about 0.01, yet it must stay positive or
        // the view would be upside down.
        EXPECT_GT(up.y, 0.0f) << direction;
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), direction).normalized()), 0.0f, 1e-5f);
        // A level right axis is what the absence of roll means.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << direction;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // One unit down for one forward is a 45 degree slope, and looking down is positive pitch.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
}

TEST(Quaternion, LookRotationWithUpwardsAndDegenerateInput) {
    // The up hint is already perpendicular to forward, so it can be met exactly; the result is a
    // roll of -90 degrees.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward()));
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));

    // A zero vector gives no direction to look in, so the result is identity and not NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward parallel to up still looks where asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    // Only forward is checked here, because an up hint parallel to it leaves the roll open.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down()));
}

TEST(Quaternion, MultiplicationAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(10, 0, 0);
    Vector3 v(0.3f, -0.2f, 0.9f);
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    // Pitch gives (0, -sin, cos), then the yaw carries the z part over to x.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3(kCos10, -kSin10, 0)));
    // Here the yaw comes first and puts forward on the x axis, which is the pitch axis, so the
    // pitch leaves it alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, SlerpHalfwayAndItsBounds) {
    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp clamps its fraction to 0 and 1, so 2 stops at the end and -1 at the start. The
    // unclamped form runs on: 1.5 * 40 = 60 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, 2.0f), quarter));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, -1.0f), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), Quaternion::Euler(0, 40, 0), 1.5f),
                             Quaternion::Euler(0, 60, 0)));
    // The negated end quaternion is the same rotation: still the short way round.
    Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // Without a sign flip the blend would go 270 degrees the other way and its midpoint would be a
    // yaw of -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    Quaternion lerped = Quaternion::Lerp(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0, 120), 0.5f);
    // The plain average of these two quaternions has length cos(30) = 0.866, or 0.75 squared, so a
    // result of 1 shows that Lerp normalises.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    // At the midpoint a normalised lerp and a slerp agree by symmetry; at other fractions this
    // check would need some slack.
    EXPECT_TRUE(SameRotation(lerped, Quaternion::Euler(0, 0, 60)));
}

TEST(Quaternion, AngleAxisAndBack) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // The axis may have any length. Used as it stands, the factor 5 would spoil the ratio between
    // the axis part and w, and with it the angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up() * 5.0f), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, Vector3::right()), Quaternion::Euler(-30, 0, 0)));
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());

    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(30, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));

    Quaternion(0.0f, 0.0f, 180.0f, 1.0f).ToAngleAxis(angle, axis);  // a raw, non-unit value
    // Twice atan(180 / 1), so the angle comes from the ratio of axis part to w and not from an
    // acos of a w that assumes unit length.
    EXPECT_NEAR(angle, 179.3634f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::forward()));

    // Identity has no axis of its own, so right is reported. The variables still hold the previous
    // result, which shows that both outputs are written even for a zero turn.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25, -70, 140);
    Vector3 v(1, 2, 3);
    // The inverse is applied after q, so it has to undo all three turns at once and not each Euler
    // angle separately.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 30, 0)), Quaternion::Euler(0, -30, 0)));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The two rolls lie 10 degrees either side of zero, so the answer is 20 and not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350)), 20.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The dot product is -1 here. Without taking its absolute value the formula would give 360
    // degrees.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

TEST(Quaternion, EqualityComparesTheDotProduct) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // A hundredth of a degree changes the dot product by about 4e-9, which is lost in float; a
    // full degree changes it by about 4e-5, which must be noticed. EXPECT_EQ on quaternions in
    // this file uses this same comparison, so it is approximate but does depend on sign.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
    // Same turn, opposite sign: the classic engine calls these different.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30.0f, 1e-2f);
    // The step lies on the direct path: 30 degrees done and 60 left add up to the whole 90.
    EXPECT_NEAR(Quaternion::Angle(step, target), 60.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 120.0f), target));
    // The angle left is zero, so a fraction of limit over angle has nothing to divide by; the
    // target must still come back.
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 5.0f), target);
}

TEST(Quaternion, FromToRotationTakesOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have no unique turning axis, so any result that lands on the target is
    // accepted. The target of length 3 shows that only direction counts.
    for (Case c : {Case{Vector3::forward(), Vector3::right()}, Case{Vector3(1, 2, 3), Vector3(-3, 0, 1)},
                   Case{Vector3::forward(), Vector3::back()}, Case{Vector3::up(), Vector3::down() * 3.0f},
                   Case{Vector3::right(), Vector3::right()}}) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
    }
    // Landing on the target would still allow a twist about it. Comparing the whole rotation rules
    // that out and demands the shortest arc.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, NormalizeAndDefaults) {
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    // A zero quaternion has no length to divide by and falls back to identity.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
    Quaternion q(0.0f, 0.0f, 3.0f, 4.0f);
    // The member changes q in place, unlike the static form above, which returns its result. The
    // length is 5, so 3 and 4 become 0.6 and 0.8.
    q.Normalize();
    EXPECT_FLOAT_EQ(q.z, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_TRUE(Near(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3)));
}

TEST(Quaternion, GlmRoundTripKeepsComponentOrder) {
    // Four different values make any swap of components visible, above all w moving to the front
    // as in glm's usual constructor. The squared length is 0.95, so the exact comparisons also
    // show that nothing is normalised on the way.
    Quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
    glm::quat g = q.ToGlm();
    EXPECT_EQ(g.w, 0.9f);
    EXPECT_EQ(g.x, 0.1f);
    Quaternion back(g);
    EXPECT_EQ(back.x, 0.1f);
    EXPECT_EQ(back.y, 0.2f);
    EXPECT_EQ(back.z, 0.3f);
    EXPECT_EQ(back.w, 0.9f);
}

TEST(Quaternion, TextHasFiveDecimals) {
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    std::ostringstream out;
    // Streaming has to give the same text as ToString, with w last.
    out << Quaternion(0.5f, -0.5f, 0.5f, -0.5f);
    EXPECT_EQ(out.str(), "(0.50000, -0.50000, 0.50000, -0.50000)");
}

}  // namespace
