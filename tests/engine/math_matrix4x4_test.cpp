/*
 * Checks the 4x4 matrix against results worked out by hand or with quaternion and vector
 * arithmetic. A table of poses drives the parameterised tests, which build a
 * translate-rotate-scale matrix from each pose and then invert it, apply it, take it apart and
 * multiply it. The plain tests fix operand order, storage layout and the two projections. The last
 * test chains those rules: an inverse camera pose, a Z flip and a perspective matrix take a world
 * point to clip space.
 */
#include "engine/math/matrix4x4.h"

#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// The tolerance bounds the length of the difference, not each axis. A NaN distance makes the
// comparison false, so it counts as a failure.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (std::fabs(m(row, column) - (row == column ? 1.0f : 0.0f)) > tolerance)
                return testing::AssertionFailure() << "not identity:\n" << m;
    return testing::AssertionSuccess();
}

// One table row. The euler angles are in degrees and become a rotation only through
// Quaternion::Euler.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Both helpers rebuild their value from the current pose on every call, so nothing carries over
// between checks. Expected values use the same rotation() as the matrix, which means these tests
// judge the matrix and not the Euler conversion.
class Matrix4x4Trs : public testing::TestWithParam<Pose> {
protected:
    Quaternion rotation() const { return Quaternion::Euler(GetParam().euler); }
    Matrix4x4 trs() const { return Matrix4x4::TRS(GetParam().position, rotation(), GetParam().scale); }
};

TEST_P(Matrix4x4Trs, TimesItsInverseIsIdentity) {
    // Float rounding of the translation grows with its size.
    float tolerance = 1e-5f * (1.0f + GetParam().position.magnitude());
    // For the pose at (0, 42.4, -205) the position is about 209 long, which widens the tolerance
    // to about 2.1e-3.
    EXPECT_TRUE(NearIdentity(trs() * trs().inverse(), tolerance));
    EXPECT_TRUE(NearIdentity(trs().inverse() * trs(), tolerance));
}

TEST_P(Matrix4x4Trs, MapsPointsScaleThenRotateThenTranslate) {
    const Pose& pose = GetParam();
    Vector3 point(1.0f, -2.0f, 0.5f);
    // The expected point is built without a matrix. With scale (2, 3, 4) the point first becomes
    // (2, -6, 2), and only then is it turned and moved.
    Vector3 expected = pose.position + rotation() * Vector3::Scale(pose.scale, point);
    EXPECT_TRUE(Near(trs().MultiplyPoint(point), expected));
    // A TRS matrix has the bottom row (0, 0, 0, 1), so the 3x4 form must give the same point as
    // the full one.
    EXPECT_TRUE(Near(trs().MultiplyPoint3x4(point), expected));
    // A direction ignores the translation but still takes the scale, so only the position is
    // missing from the expected value.
    EXPECT_TRUE(Near(trs().MultiplyVector(point), rotation() * Vector3::Scale(pose.scale, point)));
    EXPECT_TRUE(Near(trs().inverse().MultiplyPoint(expected), point));
}

TEST_P(Matrix4x4Trs, GivesBackItsPositionRotationAndScale) {
    const Pose& pose = GetParam();
    EXPECT_TRUE(Near(trs().GetPosition(), pose.position));
    // Column lengths alone would lose the sign of the mirrored pose's scale (-1, 2, 1). The minus
    // has to come back on x, or the rotation read out below would not match either.
    EXPECT_TRUE(Near(trs().lossyScale(), pose.scale));
    EXPECT_LT(Quaternion::Angle(trs().rotation(), rotation()), 0.05f);
}

// The hierarchy's shortcut product must agree with the full one for every pair of poses.
TEST_P(Matrix4x4Trs, AffineProductMatchesTheFullProduct) {
    // Uneven scale combined with rotation can give a sheared product that no single TRS describes,
    // so the shortcut has to multiply real matrices. Both operand orders are tried because the
    // product does not commute.
    const Matrix4x4 other = Matrix4x4::TRS({-2, 7, 0.25f}, Quaternion::Euler(15, -60, 100), {1, 0.5f, 3});
    for (const auto& [a, b] : {std::pair{trs(), other}, std::pair{other, trs()}}) {
        const Matrix4x4 full = a * b, affine = MultiplyAffine(a, b);
        // The tolerance is absolute near zero and relative for large entries: 1e-4 for an entry of
        // 0, about 0.02 for one of 200.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(affine.m[i], full.m[i], 1e-4f * (1 + std::fabs(full.m[i]))) << i;
    }
}

// The rows go from identity through a pure yaw and an uneven scale to a far offset with a yaw past
// 180, and end with a mirrored x axis.
INSTANTIATE_TEST_SUITE_P(Table, Matrix4x4Trs,
                         testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, Pose{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
                                         Pose{{-5, 0.5f, 10}, {30, -45, 60}, {2, 3, 4}},
                                         Pose{{0, 42.4f, -205}, {-10, 219.3f, 5}, {0.5f, 0.5f, 0.5f}},
                                         Pose{{7, -3, 1}, {80, 10, -170}, {-1, 2, 1}}));

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    Matrix4x4 translate = Matrix4x4::Translate(Vector3(10, 0, 0));
    Matrix4x4 scale = Matrix4x4::Scale(Vector3(2, 2, 2));
    // Scaling first gives 1 * 2 + 10 = 12 on x; translating first gives (1 + 10) * 2 = 22 below.
    EXPECT_TRUE(Near((translate * scale).MultiplyPoint(Vector3(1, 1, 1)), Vector3(12, 2, 2)));
    EXPECT_TRUE(Near((scale * translate).MultiplyPoint(Vector3(1, 1, 1)), Vector3(22, 2, 2)));
    Matrix4x4 rotate = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(rotate.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(translate.MultiplyVector(Vector3::forward()), Vector3::forward()));
}

TEST(Matrix4x4, LayoutIsColumnMajorLikeGlm) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
    // Column 3 starts at index 3 * 4 = 12, so the translation lies in entries 12 to 14.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[13], 2.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    // The call operator takes row then column, while glm indexes column then row: [3][1] is column
    // 3, row 1, the y translation.
    EXPECT_EQ(m.ToGlm()[3][1], 2.0f);
    EXPECT_EQ(Matrix4x4(m.ToGlm()), m);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(1, 2, 3, 1));
}

TEST(Matrix4x4, ColumnsRowsAndVectorProduct) {
    // The constructor takes columns, so 2 sits in row 1 of column 0 and row 1 reads 2, 6, 10, 14.
    Matrix4x4 m(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
    EXPECT_EQ(m.GetColumn(1), Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.GetRow(1), Vector4(2, 6, 10, 14));
    // Multiplying by a unit axis picks out the matching column.
    EXPECT_EQ(m * Vector4(1, 0, 0, 0), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m * Vector4(0, 0, 0, 1), Vector4(13, 14, 15, 16));
    // The order matters where the two writes cross: the row is written last, so the corner ends as
    // -1 and not 0.
    m.SetColumn(0, Vector4::zero());
    m.SetRow(3, Vector4(-1, -1, -1, -1));
    EXPECT_EQ(m.GetColumn(0), Vector4(0, 0, 0, -1));
    EXPECT_EQ(m.GetRow(3), Vector4(-1, -1, -1, -1));
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero()), std::out_of_range);
}

TEST(Matrix4x4, DefaultIsIdentity) {
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
    EXPECT_TRUE(NearIdentity(Matrix4x4()));
    EXPECT_EQ(Matrix4x4::zero().determinant(), 0.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
}

TEST(Matrix4x4, PerspectiveMapsNearToMinusOneAndFarToPlusOne) {
    const float fov = 60.0f, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000.0f;
    Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the view height at distance 1. The field of view is the full vertical angle, and the
    // width follows from the aspect: at the near plane the half extents are about 0.308 by 0.173.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);

    // View space looks down -Z.
    EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
    Vector3 nearCorner(halfHeight * aspect * zNear, halfHeight * zNear, -zNear);
    EXPECT_TRUE(Near(projection.MultiplyPoint(nearCorner), Vector3(1, 1, -1)));
    Vector3 farCorner(-halfHeight * aspect * zFar, -halfHeight * zFar, -zFar);
    // This corner lies about 1026 by 577 units off axis, so rounding needs a wider tolerance than
    // at the near plane.
    EXPECT_TRUE(Near(projection.MultiplyPoint(farCorner), Vector3(-1, -1, 1), 1e-3f));
    // Depth grows monotonically between the planes.
    EXPECT_LT(projection.MultiplyPoint(Vector3(0, 0, -1)).z, projection.MultiplyPoint(Vector3(0, 0, -10)).z);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheUnitCube) {
    // Near and far are positive distances, while the points they bound have negative z. The middle
    // of the depth range is (0.1 + 100) / 2 = 50.05.
    Matrix4x4 projection = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 100);
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(-4, -2, -0.1f)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(4, 2, -100)), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 0, -50.05f)), Vector3(0, 0, 0)));
}

TEST(Matrix4x4, CameraLooksAlongItsForwardThroughTheFlippedViewMatrix) {
    // A camera at (0, 1, -10) turned to face +X; a point 5 units in front of it lands on screen
    // centre, between the clip planes.
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(Vector3(0, 1, -10), Quaternion::Euler(0, 90, 0), Vector3::one());
    // The camera's own forward is +Z but the projection looks down -Z, so z is flipped after the
    // world point has been brought into camera space. Without the flip, points in front would
    // count as behind.
    Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) * cameraToWorld.inverse();
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);

    // In camera space this point is (0, 0, 5), and (0, 0, -5) after the flip. With this yaw the
    // camera's right is world -Z, which is why the point at z = -11 must land right of centre.
    Vector3 inFront = (projection * view).MultiplyPoint(Vector3(5, 1, -10));
    EXPECT_NEAR(inFront.x, 0.0f, 1e-5f);
    EXPECT_NEAR(inFront.y, 0.0f, 1e-5f);
    EXPECT_GT(inFront.z, -1.0f);
    EXPECT_LT(inFront.z, 1.0f);
    // A point to the camera's right shows right of centre; one above shows above.
    EXPECT_GT((projection * view).MultiplyPoint(Vector3(5, 1, -11)).x, 0.0f);
    EXPECT_GT((projection * view).MultiplyPoint(Vector3(5, 2, -10)).y, 0.0f);
}

}  // namespace
