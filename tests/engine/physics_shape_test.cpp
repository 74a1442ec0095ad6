// Overlap tests between placed shapes, where trigger contacts start and end.
#include "engine/physics/world_shape.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

using namespace engine;

namespace {

// Builds shapes directly from a LocalShape and a matrix, with no objects or world, and asks pairs
// of them whether they overlap. The kind is left at LocalShape's default, which these cases need
// to be a box. Scale is one, so sizes are world units.
WorldShape Box(Vector3 position, Vector3 size, Vector3 euler = {}) {
    LocalShape local;
    local.size = size;
    return WorldShape::Place(local, Matrix4x4::TRS(position, Quaternion::Euler(euler), Vector3::one()));
}

// Stands along Y unless turned: 90 degrees about X lays it along Z, and 90 about Z lays it along
// X.
WorldShape Capsule(Vector3 position, float radius, float height, Vector3 euler = {}) {
    LocalShape local;
    local.kind = ShapeKind::Capsule;
    local.radius = radius;
    local.height = height;
    return WorldShape::Place(local, Matrix4x4::TRS(position, Quaternion::Euler(euler), Vector3::one()));
}

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Asks in both orders, since the answer must not depend on which shape is the receiver, even when
// the kinds differ.
TEST_P(ShapeOverlapTest, OverlapsBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        // Turned 45 degrees, the box's corner reaches 1.414 along x; its bounds reach as far.
        OverlapCase{"TurnedBoxCornerReachesAcross", Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), Box({2.3f, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"TurnedBoxBoundsMeetButFacesDoNot", Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}),
                    Box({1.9f, 0, 1.9f}, {2, 2, 2}), false},
        OverlapCase{"BoxesTouchingFaces", Box({0, 0, 0}, {2, 2, 2}), Box({2, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"CapsuleBesideABoxCorner", Capsule({1.25f, 0, 1.25f}, 0.3f, 1.8f), Box({0, 0, 0}, {2, 2, 2}), false},
        OverlapCase{"CapsuleGrazingABoxCorner", Capsule({1.2f, 0, 1.2f}, 0.3f, 1.8f), Box({0, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"CapsuleEndUnderABox", Capsule({0, -1.8f, 0}, 0.3f, 1.8f), Box({0, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"CapsuleLyingAcrossABoxEdge", Capsule({0, 1.25f, 1.25f}, 0.4f, 6.0f, {0, 0, 90}),
                    Box({0, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"CapsuleLyingPastABoxEdge", Capsule({0, 1.4f, 1.4f}, 0.4f, 6.0f, {0, 0, 90}),
                    Box({0, 0, 0}, {2, 2, 2}), false},
        OverlapCase{"CrossedCapsules", Capsule({0, 0, 0}, 0.3f, 4.0f, {90, 0, 0}), Capsule({0, 0.55f, 0}, 0.3f, 4.0f, {0, 0, 90}),
                    true},
        OverlapCase{"CrossedCapsulesApart", Capsule({0, 0, 0}, 0.3f, 4.0f, {90, 0, 0}),
                    Capsule({0, 0.65f, 0}, 0.3f, 4.0f, {0, 0, 90}), false},
        OverlapCase{"SphereAndSphere", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
        OverlapCase{"SphereInsideABox", WorldShape::Sphere({0, 0, 0}, 0.1f), Box({0, 0, 0}, {4, 4, 4}), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
