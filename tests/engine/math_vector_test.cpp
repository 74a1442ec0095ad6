/*
 * Checks the arithmetic, geometry, conversions and text of the float vectors with two, three and
 * four components and of their integer forms; several tests named after Vector3 cover the others
 * too. The first test sets the tolerance of the equality operator, and later EXPECT_EQ checks on
 * Vector2 and Vector3 rely on it, so they are approximate. Zero-length input, a step larger than
 * the distance left and a fraction outside 0 to 1 each have a required result, checked beside the
 * ordinary case.
 */
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

namespace {

// For results that pass through trigonometry or many steps, where the caller may need a wider
// tolerance than the equality operator allows.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

TEST(Vector3, EqualityIsApproximateAtOneHundredThousandth) {
    Vector3 a(1.0f, 2.0f, 3.0f);
    // A difference of 5e-6 counts as equal and 2e-5 does not. Both are well above the float
    // spacing near 3, about 2.4e-7, so they survive rounding.
    EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000005f));
    // The two operators must stay exact opposites, so each side of the limit is tried with both.
    EXPECT_FALSE(a != Vector3(1.0f, 2.0f, 3.000005f));
    EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.00002f));
    EXPECT_TRUE(a != Vector3(1.00002f, 2.0f, 3.0f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.000005f, 2.0f));
    EXPECT_FALSE(Vector2(1.0f, 2.0f) == Vector2(1.00002f, 2.0f));
}

TEST(Vector3, AxesAreLeftHanded) {
    // The cross product formula is the usual one. What makes the system left-handed is that +Z is
    // forward when x is right and y is up.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Swapping the operands reverses the result.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    EXPECT_EQ(-Vector3::right(), Vector3::left());
    EXPECT_EQ(-Vector3::up(), Vector3::down());
}

TEST(Vector3, NormalizeTreatsTinyVectorsAsZero) {
    EXPECT_EQ(Vector3(3.0f, 0.0f, 4.0f).normalized(), Vector3(0.6f, 0.0f, 0.8f));
    // The input itself would pass as equal to zero, but a normalised one would be (1, 0, 0), so
    // this does test the cutoff.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Normalize(Vector3::zero()), Vector3::zero());
    Vector3 v(0.0f, -5.0f, 0.0f);
    // The member form changes the vector in place; normalized() and the static form return the
    // result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
    EXPECT_EQ(Vector2(0.0f, 1e-6f).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(-2.0f, 0.0f).normalized(), Vector2::left());
}

TEST(Vector3, Arithmetic) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v + Vector3::one(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(v - Vector3::one(), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    // The chain runs (2, 3, 4), (4, 6, 8), (0, 6, 8), (0, 3, 4), which leaves a 3-4-5 triangle for
    // the length checks.
    v += Vector3::one();
    v *= 2.0f;
    v -= Vector3(4.0f, 0.0f, 0.0f);
    v /= 2.0f;
    EXPECT_EQ(v, Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18));
    // Each component is chosen separately, so the result can mix both inputs and equal neither.
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
}

TEST(Vector3, IndexingReadsWritesAndRejectsOutOfRange) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    v[1] = 7.0f;
    // Reading through a const reference picks the const overload of the index operator and also
    // shows that the write above reached the vector.
    const Vector3& view = v;
    EXPECT_EQ(view[0], 1.0f);
    EXPECT_EQ(view[1], 7.0f);
    EXPECT_EQ(view[2], 3.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // A negative index must throw as well, not only one past the end.
    EXPECT_THROW(view[-1], std::out_of_range);
    Vector2 w(4.0f, 5.0f);
    EXPECT_EQ(w[1], 5.0f);
    EXPECT_THROW(w[2], std::out_of_range);
    Vector4 q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4.0f);
    EXPECT_THROW(q[4], std::out_of_range);
}

TEST(Vector3, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    // Lengths do not matter: (5, 5, 0) lies at 45 degrees whatever its size.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(5, 5, 0)), 45.0f);
    // A zero vector has no direction, so the angle is defined as 0 instead of dividing by a zero
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // Turning from forward to right is a positive turn about up.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    // The sign depends on the axis passed in: left is the same distance from forward as right, but
    // the turn about up runs the other way.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2(-1, 1)), 135.0f);
    // In the plane there is no axis to pass, so the sign is fixed: from right to up,
    // anticlockwise, is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector3, ProjectionAndReflection) {
    Vector3 v(3.0f, 4.0f, 5.0f);
    // The length of the target axis cancels out: dot 8 over squared length 4 gives 2, and 2 * (0,
    // 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    // Here the squared length to divide by is zero, so the projection is defined as zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // What remains after taking away the part along the normal, here the 4 on y.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3.0f, 0.0f, 5.0f));
    // The dot with the normal is -1, so twice the normal is added and y goes from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Reflect(Vector3::forward(), Vector3::back()), Vector3::back());
}

TEST(Vector3, MoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    // Only 1 unit is left and the step is 3, so it must land on the target and not pass it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(10, 0, 0));
    // No distance is left, so there is no direction to normalise.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one(), Vector3::one(), 1.0f), Vector3::one());
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.0f), Vector3(0, 0, 2));
    // The limit only shortens; a vector already within it keeps its length.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2.0f), Vector3(0, 0, 1));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, -10), 4.0f), Vector2(0, -4));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 1.0f), Vector2(0.6f, 0.8f));
}

TEST(Vector3, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, 15));
    // Lerp holds its fraction within 0 and 1, while LerpUnclamped below carries on to twice b.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2::one(), 3.0f), Vector2::one());
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), Vector4::one(), 0.25f), Vector4(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    Vector3 halfway = Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f);
    // The direction is halfway round and the length is the mean of 2 and 4. A plain lerp would
    // give (1, 0, 2), which is only about 2.24 long and leans towards forward.
    EXPECT_TRUE(Near(halfway, Vector3(1.0f, 0.0f, 1.0f).normalized() * 3.0f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::up(), 2.0f), Vector3::up()));

    // Opposite vectors still turn (about some perpendicular axis) rather than pass through zero.
    Vector3 across = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // The turning axis is open for opposite vectors, so only what holds for any of them is
    // checked: full length, and no x part left halfway.
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(across.x, 0.0f, 1e-5f);

    // A zero vector has no direction to turn from, so the result is the straight blend.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero(), Vector3(0, 0, 4), 0.5f), Vector3(0, 0, 2)));
}

TEST(Vector3, RotateTowardsLimitsTurnAndLengthChange) {
    // The turn limit is in radians, unlike the degrees that Angle returns, and the length has a
    // limit of its own. Here the turn stops at 45 of 90 degrees and the length goes from 1 to 2 on
    // its way to 3.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3.0f,
                                            45.0f * Mathf::Deg2Rad, 1.0f);
    Vector3 diagonal = Vector3(1.0f, 0.0f, 1.0f).normalized();
    EXPECT_TRUE(Near(turned, diagonal * 2.0f));
    // Ten radians is far more than the quarter turn left, and the result must stop at the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 0.0f), Vector3::right()));
}

TEST(Vector3, SmoothDampConverges) {
    Vector3 position = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    Vector3 target(3.0f, -4.0f, 12.0f);
    // 150 steps of 0.02 make 3 seconds, ten times the smoothing time. The velocity is passed by
    // reference and carries the motion from one frame to the next, so it has to outlive the loop
    // body.
    for (int frame = 0; frame < 150; ++frame)
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_TRUE(Near(position, target, 1e-3f));

    // The speed limit applies to the length of the change, not to each axis.
    position = Vector3::zero();
    // Without this reset the second run would start with the speed left over from the first.
    velocity = Vector3::zero();
    for (int frame = 0; frame < 50; ++frame)
        position = Vector3::SmoothDamp(position, Vector3(100, 100, 0), velocity, 0.1f, 1.0f, 0.02f);
    // One second at speed 1 covers at most about 1 unit. A limit on each axis would allow about
    // 1.41, so the upper bound tells the two apart, and the lower bound shows that it really
    // moves.
    EXPECT_LT(position.magnitude(), 1.05f);
    EXPECT_GT(position.magnitude(), 0.7f);
    EXPECT_NEAR(position.x, position.y, 1e-4f);

    velocity = Vector3::zero();
    // With a time step of zero, working out the velocity as change over time would divide by zero,
    // so both the position and the velocity left behind are checked.
    EXPECT_EQ(Vector3::SmoothDamp(target, target, velocity, 0.3f, Mathf::Infinity, 0.0f), target);
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
}

TEST(Vector2, HelpersOfThePlane) {
    // The quarter turn is anticlockwise, which matches the positive sense of Vector2::SignedAngle.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(1, 2), Vector2(3, 4)), 11.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
    EXPECT_EQ(Vector2::Min(Vector2(1, 5), Vector2(3, 2)), Vector2(1, 2));
    EXPECT_EQ(Vector2::Max(Vector2(1, 5), Vector2(3, 2)), Vector2(3, 5));
    Vector2 v(1, 2);
    v += Vector2::one();
    v *= 3.0f;
    EXPECT_EQ(v, Vector2(6, 9));
    EXPECT_EQ(-v / 3.0f, Vector2(-2, -3));
}

TEST(VectorConversions, DropOrAddComponents) {
    // Dropping a component is written as an explicit cast, while a missing z is filled with 0.
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
    // The added w is 0 unless given. A matrix would then treat the vector as a direction and
    // ignore its translation; passing 1 makes it a point.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    // Written as copy initialisation because that compiles only if the conversion from the integer
    // vector is implicit.
    Vector2 fromInt = Vector2Int(3, -4);
    EXPECT_EQ(fromInt, Vector2(3, -4));
    Vector3 fromInt3 = Vector3Int(1, 2, 3);
    EXPECT_EQ(fromInt3, Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(Vector3(1, 2, 3).ToGlm()), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(Vector4(1, 2, 3, 4).ToGlm()), Vector4(1, 2, 3, 4));
}

TEST(VectorInt, ComparesExactly) {
    EXPECT_EQ(Vector2Int(1, 2), Vector2Int(1, 2));
    // The same numbers in another order are a different vector, so the comparison must go
    // component by component.
    EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int::one(), Vector2Int(2, 3));
    EXPECT_EQ(Vector3Int(1, 2, 3) - Vector3Int::one(), Vector3Int(0, 1, 2));
    EXPECT_NE(Vector3Int(1, 2, 3), Vector3Int(1, 2, 4));
}

TEST(Vector4, DotAndArithmetic) {
    // 5 + 12 + 21 + 32 = 70, so the fourth component takes part like the others.
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8)), 70.0f);
    EXPECT_EQ(Vector4(1, 2, 3, 4) + Vector4::one() * 2.0f, Vector4(3, 4, 5, 6));
    EXPECT_EQ(Vector4(2, 4, 6, 8) / 2.0f - Vector4(1, 2, 3, 4), Vector4::zero());
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
}

TEST(VectorText, TwoDecimalsLikeTheClassicEngine) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // Values are rounded to two decimals and short ones are padded with zeros; the integer vectors
    // below print no decimals at all.
    EXPECT_EQ(Vector3(-0.5f, 1.234f, 100.0f).ToString(), "(-0.50, 1.23, 100.00)");
    EXPECT_EQ(Vector2(1.5f, -2.0f).ToString(), "(1.50, -2.00)");
    EXPECT_EQ(Vector4(0, 0, 0, 1).ToString(), "(0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(Vector2Int(3, -4).ToString(), "(3, -4)");
    EXPECT_EQ(Vector3Int(1, 2, 3).ToString(), "(1, 2, 3)");
    std::ostringstream out;
    // The stream operator must give the same text as ToString.
    out << Vector3::up() << ' ' << Vector2::one();
    EXPECT_EQ(out.str(), "(0.00, 1.00, 0.00) (1.00, 1.00)");
}

}  // namespace
