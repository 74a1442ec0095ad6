/*
 * Checks rectangles, rays and axis-aligned boxes by their edge rules, which differ between the
 * types. A Rect leaves out its far edges and does not count touching as overlap, while a Bounds
 * includes its faces and does count touching. The box tests share a fixture that is built afresh
 * for each test, so those that resize the box do not affect one another.
 */
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

#include <gtest/gtest.h>

using engine::Bounds;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(Rect, EdgesCentreAndMinMax) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMin(), 20.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(Vector2(10, 20), Vector2(30, 40)), r);
    // Rect equality is tight enough to tell heights of 40 and 40.001 apart.
    EXPECT_FALSE(r == Rect(10, 20, 30, 40.001f));
    EXPECT_EQ(r.ToString(), "(x:10.00, y:20.00, width:30.00, height:40.00)");
}

TEST(Rect, ContainsIsHalfOpen) {
    Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The near edges belong to the rectangle and the far ones do not: (0, 0) is inside, x = 10 and
    // y = 5 are outside. Rectangles laid side by side thus do not both claim a point on their
    // common edge.
    for (Case c : {Case{{0, 0}, true}, Case{{5, 2.5f}, true}, Case{{9.99f, 4.99f}, true}, Case{{10, 2}, false},
                   Case{{5, 5}, false}, Case{{-0.01f, 2}, false}, Case{{5, -0.01f}, false}})
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(Ray, DirectionIsNormalised) {
    Ray ray(Vector3(1, 2, 3), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction, Vector3::forward());
    // The direction was given with length 10 but is stored with length 1, so the argument is a
    // true distance: z = 3 + 2.5 = 5.5.
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 2, 5.5f));
    EXPECT_EQ(Ray(Vector3::zero(), Vector3(3, 4, 0)).GetPoint(5), Vector3(3, 4, 0));
}

class UnitBoxAtOrigin : public testing::Test {
protected:
    // The second argument is the full size. A size of 2 gives extents of 1, so the box runs from
    // -1 to 1 on each axis.
    Bounds box{Vector3::zero(), Vector3(2, 2, 2)};
};

TEST_F(UnitBoxAtOrigin, SizeMinMax) {
    EXPECT_EQ(box.extents, Vector3::one());
    EXPECT_EQ(box.size(), Vector3(2, 2, 2));
    EXPECT_EQ(box.min(), -Vector3::one());
    EXPECT_EQ(box.max(), Vector3::one());
    // Centre and extents are worked out from the corners: x from 0 to 4 gives centre 2 and extent
    // 2.
    box.SetMinMax(Vector3(0, 0, 0), Vector3(4, 2, 6));
    EXPECT_EQ(box.center, Vector3(2, 1, 3));
    EXPECT_EQ(box.extents, Vector3(2, 1, 3));
}

TEST_F(UnitBoxAtOrigin, ContainsIncludesTheFaces) {
    EXPECT_TRUE(box.Contains(Vector3::zero()));
    EXPECT_TRUE(box.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(box.Contains(Vector3(-1, 0.5f, 0)));
    EXPECT_FALSE(box.Contains(Vector3(1.001f, 0, 0)));
    EXPECT_FALSE(box.Contains(Vector3(0, 0, -1.5f)));
}

TEST_F(UnitBoxAtOrigin, EncapsulateGrowsToFit) {
    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    box.Encapsulate(Vector3::zero());  // already inside: unchanged
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    // This box covers y from -6 to -4 and z from -5 to 5, so it lowers the minimum in y and widens
    // z both ways. The x range of -0.5 to 0.5 is already covered.
    box.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 2, 10)));
    EXPECT_EQ(box.min(), Vector3(-1, -6, -5));
    EXPECT_EQ(box.max(), Vector3(3, 1, 5));
}

TEST_F(UnitBoxAtOrigin, IntersectsCountsTouching) {
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(1.5f, 0, 0), Vector3(2, 2, 2))));
    // Centre 2 with extent 1 begins at x = 1, exactly on the face of the fixture's box. At 2.1 a
    // gap of 0.1 remains.
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(0, 0, -3), Vector3(1, 1, 1))));
}

TEST_F(UnitBoxAtOrigin, IntersectRay) {
    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    // Distances run to the first face met: from z = -5 to z = -1 is 4. The diagonal ray goes from
    // (-3, -3, -3) to the corner (-1, -1, -1). The slanting one is still near z = -4.2 when it
    // reaches x = -1, and near -3.8 at x = 1, so it misses.
    const Case cases[] = {
        {Ray(Vector3(0, 0, -5), Vector3::forward()), true, 4.0f},
        {Ray(Vector3(-5, 0.5f, 0), Vector3::right()), true, 4.0f},
        {Ray(Vector3(-3, -3, -3), Vector3::one()), true, Vector3(2, 2, 2).magnitude()},
        {Ray(Vector3::zero(), Vector3::up()), true, 0.0f},              // starts inside
        {Ray(Vector3(0, 0, -5), Vector3::back()), false, 0.0f},         // points away
        {Ray(Vector3(0, 2, -5), Vector3::forward()), false, 0.0f},      // passes above
        {Ray(Vector3(0, 1, -5), Vector3::forward()), true, 4.0f},       // grazes the top face
        {Ray(Vector3(-5, 0, -5), Vector3(1, 0, 0.2f)), false, 0.0f},    // slants past
    };
    for (const Case& c : cases) {
        // A hit distance is not negative, so -1 shows below whether a miss left the output
        // untouched.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hits) << c.ray;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.ray;
        }
        else EXPECT_EQ(distance, -1.0f) << c.ray;
        EXPECT_EQ(box.IntersectRay(c.ray), c.hits);
    }
}

TEST_F(UnitBoxAtOrigin, ClosestPointAndSquaredDistance) {
    EXPECT_EQ(box.ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0));
    EXPECT_EQ(box.ClosestPoint(Vector3(3, 0.5f, -4)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(box.SqrDistance(Vector3(0.5f, 0.5f, 0.5f)), 0.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(3, 0, 0)), 4.0f);
    // The point lies beyond the box by 1, 2 and 1 on the three axes, and the squares of these gaps
    // are added.
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(2, 3, -2)), 1.0f + 4.0f + 1.0f);
}

TEST(Bounds, Text) {
    EXPECT_EQ(Bounds(Vector3(1, 2, 3), Vector3(1, 1, 1)).ToString(),
              "Center: (1.00, 2.00, 3.00), Extents: (0.50, 0.50, 0.50)");
}

}  // namespace
