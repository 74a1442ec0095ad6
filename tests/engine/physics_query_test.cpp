// Rays and overlap queries: nearest solid hit, triggers, shapes around the origin, layer masks,
// and hit points and normals on scaled and turned boxes, spheres and capsules.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using engine::testing::WorldTest;

namespace {

// Casts rays and overlap queries at hand-placed colliders and compares the results with distances
// and normals worked out by hand. Make puts one collider on an object of its own, so a test body
// reads as a list of shapes followed by queries. Queries run straight after placement with no step
// in between, so the tests rely on a collider being visible as soon as it is added. ShapeRayTest
// runs one shared body over a table of cases, with the Box, Sphere and Capsule helpers filling in
// the collider.
class PhysicsQueryTest : public WorldTest {
protected:
    // Places the transform before adding the collider, and returns the collider so the caller can
    // still change its size, trigger flag or layer. Angles are in degrees.
    template <class T>
    T* Make(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        go->transform().SetLocalScale(scale);
        return go->AddComponent<T>();
    }
};

// Compares axis by axis, so the tolerance bounds the error on one axis and not the length of the
// difference. A wrong x does not stop y and z from being reported too.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Default shapes reach 0.5 from their centre, so the surfaces along the ray lie at 4.5 for Zone,
// 9.5 for Near and 19.5 for Far. Far is made first, so picking by creation order would give the
// wrong answer.
TEST_F(PhysicsQueryTest, RayStopsAtTheNearestSolidColliderAndPassesThroughTriggers) {
    auto* far = Make<BoxCollider>("Far", {0, 0, 20});
    auto* near = Make<SphereCollider>("Near", {0, 0, 10});
    auto* zone = Make<BoxCollider>("Zone", {0, 0, 5});
    zone->isTrigger = true;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), near);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_NEAR(hit.distance(), 9.5f, 1e-4f);
    ExpectNear(hit.point(), {0, 0, 9.5f}, "point");
    ExpectNear(hit.normal(), {0, 0, -1}, "normal");

    // The same ray now stops at Zone's face, because Collide overrides the default of passing
    // through triggers. Distance and mask have to be passed to reach that last argument.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider(), zone) << "asked for, triggers are hit";

    // 9.0 ends short of Near's surface at 9.5, and Zone, though within reach, is a trigger and
    // does not count.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 9.0f)) << "beyond maxDistance";

    // The solids now go one at a time: disabling Near's component exposes Far, then deactivating
    // Far's object leaves just the trigger, so the last ray misses.
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), far) << "a disabled collider is not hit";
    far->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit)) << "nor one on an inactive object";
}

// A ray that starts inside a shape does not hit it, not even where it would leave it. The sphere
// reaches 3 from the origin and the box runs from z -1 to 3, yet the answer is Ahead, whose face
// is at 7.5.
TEST_F(PhysicsQueryTest, RaySkipsAShapeAroundItsOriginAndFindsTheNextOne) {
    Make<SphereCollider>("Around", Vector3::zero())->SetRadius(3.0f);
    Make<BoxCollider>("Inside", {0, 0, 1})->SetSize({4, 4, 4});
    Make<CapsuleCollider>("AlsoAround", {0, -0.5f, 0});
    auto* ahead = Make<BoxCollider>("Ahead", {0, 0, 8});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), ahead);
    // RaycastAll keeps the same rule: it lists Ahead alone, with no exit points from the
    // surrounding shapes.
    EXPECT_THAT(Physics::RaycastAll(Vector3::zero(), Vector3::forward()), ::testing::SizeIs(1));
}

// The boxes stand in line, so the nearest one the mask lets through shows which layers counted:
// Water at 6 by default, Ignored at 3 with AllLayers, Plain at 9 with Default alone, and nothing
// with a mask of 0.
TEST_F(PhysicsQueryTest, LayerMasksChooseWhatARaySees) {
    auto* ignored = Make<BoxCollider>("Ignored", {0, 0, 3});
    ignored->gameObject().SetLayer(LayerMask::kIgnoreRaycast);
    auto* water = Make<BoxCollider>("Water", {0, 0, 6});
    water->gameObject().SetLayer(LayerMask::NameToLayer("Water"));
    auto* plain = Make<BoxCollider>("Plain", {0, 0, 9});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), water) << "the default mask skips Ignore Raycast";
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider(), ignored);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, Mathf::Infinity,
                                 LayerMask::GetMask({"Default"})));
    EXPECT_EQ(hit.collider(), plain);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, 0));
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    // Made far to near so that creation order is not the answer.
    Make<SphereCollider>("C", {0, 0, 12});
    Make<CapsuleCollider>("B", {0, 0, 7});
    Make<BoxCollider>("A", {0, 0, 3});
    // Spans x 4.5 to 5.5, so a ray along z passes it and it must be missing from the list.
    Make<BoxCollider>("Aside", {5, 0, 5});
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100.0f)) {
        names.push_back(h.collider()->name());
        distances.push_back(h.distance());
    }
    // ElementsAre checks order as well as content. The distances are centre minus 0.5: 3 gives
    // 2.5, 7 gives 6.5 and 12 gives 11.5.
    EXPECT_THAT(names, ::testing::ElementsAre("A", "B", "C"));
    EXPECT_THAT(distances, ::testing::ElementsAre(::testing::FloatNear(2.5f, 1e-4f), ::testing::FloatNear(6.5f, 1e-4f),
                                                  ::testing::FloatNear(11.5f, 1e-4f)));
}

// One row of the table: the object's placement, the collider to add, the ray and the expected
// result. point and normal are read just when hits is true, so a miss leaves them empty. add
// returns its collider so the test can check that the hit names that very one.
struct ShapeCase {
    const char* name;
    std::function<Collider*(GameObject*)> add;
    Vector3 position, euler, scale;
    Ray ray;
    bool hits;
    Vector3 point, normal;
};

class ShapeRayTest : public PhysicsQueryTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRayTest, HitPointAndNormal) {
    const ShapeCase& c = GetParam();
    GameObject* go = GameObject::Create(c.name);
    go->transform().SetPosition(c.position);
    go->transform().SetEulerAngles(c.euler);
    go->transform().SetLocalScale(c.scale);
    Collider* collider = c.add(go);

    RaycastHit hit;
    // A wrong outcome has to end the test here: with a hit expected and none found, the checks
    // below would compare a hit that does not exist.
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
    if (!c.hits) return;
    EXPECT_EQ(hit.collider(), collider);
    ExpectNear(hit.point(), c.point, "point", 1e-3f);
    ExpectNear(hit.normal(), c.normal, "normal", 1e-3f);
    // The row holds no distance; it follows from the expected point and the ray's origin.
    EXPECT_NEAR(hit.distance(), (c.point - c.ray.origin).magnitude(), 1e-3f);
}

// Centre and size are in the object's own space, so its scale applies to both: a size of 2 under a
// scale of 0.5 is 1 thick in the world.
Collider* Box(GameObject* go, Vector3 center, Vector3 size) {
    auto* b = go->AddComponent<BoxCollider>();
    b->SetCenter(center);
    b->SetSize(size);
    return b;
}
Collider* Sphere(GameObject* go, Vector3 center, float radius) {
    auto* s = go->AddComponent<SphereCollider>();
    s->SetCenter(center);
    s->SetRadius(radius);
    return s;
}
// direction picks the long axis, 0 for X and 1 for Y in the cases below. height includes both
// rounded ends, so 1.8 reaches 0.9 from the centre.
Collider* Capsule(GameObject* go, float radius, float height, int direction) {
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(direction);
    return c;
}

// Sine and cosine of 45 degrees, about 0.7071. Doubled, it is the distance from the centre of a
// square 2 wide to its corner.
const float kHalfRoot2 = std::sqrt(0.5f);

// The slanted box has its near edge at z 10 - 1.414, and its face recedes by 0.5 at x 0.5, giving
// 9.086. A sphere takes the largest scale: 0.5 * 4 = 2, so 10 - 2 = 8. Off centre by 0.6, a unit
// sphere is sqrt(1 - 0.36) = 0.8 deep, so 9.2. The capsule along X has height 2 * 3 = 6 and ends
// at 3. The turned one is straight up to x 1.5, so a ray at 1.2 meets its side. Row names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeCase{"BoxScaledWithOffsetCentre", [](GameObject* g) { return Box(g, {0, 1, 0}, {2, 2, 2}); },
                  {0, 0, 10}, {}, {3, 1, 0.5f}, Ray({0, 1, 0}, {0, 0, 1}), true, {0, 1, 9.5f}, {0, 0, -1}},
        ShapeCase{"BoxHitOnItsSide", [](GameObject* g) { return Box(g, {}, {1, 1, 1}); },
                  {0, 0, 0}, {}, {4, 1, 1}, Ray({-10, 0, 0}, {1, 0, 0}), true, {-2, 0, 0}, {-1, 0, 0}},
        ShapeCase{"BoxTurnedHitOnASlantedFace", [](GameObject* g) { return Box(g, {}, {2, 2, 2}); },
                  {0, 0, 10}, {0, 45, 0}, {1, 1, 1}, Ray({0.5f, 0, 0}, {0, 0, 1}), true,
                  {0.5f, 0, 10.5f - 2 * kHalfRoot2}, {kHalfRoot2, 0, -kHalfRoot2}},
        ShapeCase{"BoxMissedBesideIt", [](GameObject* g) { return Box(g, {}, {1, 1, 1}); },
                  {0, 0, 10}, {}, {1, 1, 1}, Ray({0.6f, 0, 0}, {0, 0, 1}), false, {}, {}},
        ShapeCase{"SphereScaledByItsLargestAxis", [](GameObject* g) { return Sphere(g, {}, 0.5f); },
                  {0, 0, 10}, {}, {1, 4, 1}, Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 8}, {0, 0, -1}},
        ShapeCase{"SphereHitOffCentre", [](GameObject* g) { return Sphere(g, {0, 0, 0}, 1.0f); },
                  {0, 0, 10}, {}, {1, 1, 1}, Ray({0, 0.6f, 0}, {0, 0, 1}), true, {0, 0.6f, 9.2f}, {0, 0.6f, -0.8f}},
        ShapeCase{"CapsuleSideHit", [](GameObject* g) { return Capsule(g, 0.3f, 1.8f, 1); },
                  {0, 0, 10}, {}, {1, 1, 1}, Ray({0, 0.2f, 0}, {0, 0, 1}), true, {0, 0.2f, 9.7f}, {0, 0, -1}},
        ShapeCase{"CapsuleRoundedTopHitFromAbove", [](GameObject* g) { return Capsule(g, 0.3f, 1.8f, 1); },
                  {0, 0, 0}, {}, {1, 1, 1}, Ray({0, 10, 0}, {0, -1, 0}), true, {0, 0.9f, 0}, {0, 1, 0}},
        ShapeCase{"CapsuleLengthScaledAlongItsAxisRadiusAcross",
                  [](GameObject* g) { return Capsule(g, 0.5f, 2.0f, 0); }, {0, 0, 0}, {}, {3, 2, 1},
                  Ray({10, 0, 0}, {-1, 0, 0}), true, {3, 0, 0}, {1, 0, 0}},
        ShapeCase{"CapsuleTurnedLiesAcrossTheRay", [](GameObject* g) { return Capsule(g, 0.5f, 4.0f, 1); },
                  {0, 0, 10}, {0, 0, 90}, {1, 1, 1}, Ray({1.2f, 0, 0}, {0, 0, 1}), true, {1.2f, 0, 9.5f}, {0, 0, -1}},
        ShapeCase{"CapsuleMissedPastItsEnd", [](GameObject* g) { return Capsule(g, 0.5f, 4.0f, 1); },
                  {0, 0, 10}, {}, {1, 1, 1}, Ray({0, 2.2f, 0}, {0, 0, 1}), false, {}, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Each change is followed by a query with no Step call between them. With the centre at 4, a size
// of 1 puts the face at 3.5 and a size of 3 along z puts it at 2.5.
TEST_F(PhysicsQueryTest, QueriesSeeAnObjectWhereItWasMovedWithoutWaitingForAStep) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    box->transform().SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance(), 3.5f, 1e-4f);
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance(), 2.5f, 1e-4f) << "a changed size counts at once too";
    box->transform().SetPosition({5, 0, 4});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));

    // The box goes back onto the ray first, so the miss below comes from Destroy and not from its
    // position.
    box->transform().SetPosition({0, 0, 4});
    Destroy(&box->gameObject());
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit))
        << "an object being destroyed leaves the queries at once";
}

// The parent is moved and scaled after the child's collider exists, so the collider has to follow
// the whole chain of transforms: 10 + 2 * 2 gives the centre at 14.
TEST_F(PhysicsQueryTest, ChildCollidersFollowTheirParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    auto* sphere = child->AddComponent<SphereCollider>();
    parent->transform().SetPosition({0, 0, 10});
    parent->transform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), sphere);
    EXPECT_NEAR(hit.distance(), 13.0f, 1e-4f) << "centre at 14, radius 0.5 scaled by 2";
}

// Away's lowest point is at y 2.5, outside the radius of 2. Unlike a ray, this query does report a
// shape around its centre: Zone appears once triggers are asked for.
TEST_F(PhysicsQueryTest, OverlapSphereFindsTheShapesItTouches) {
    Make<BoxCollider>("Touching", {2.4f, 0, 0});         // face at 1.9
    Make<CapsuleCollider>("Lying", {0, 0, 2.2f}, {0, 0, 90});  // along X, its side 1.7 away
    Make<SphereCollider>("Away", {0, 3, 0});
    auto* zone = Make<BoxCollider>("Zone", {0, 0, 0});
    zone->isTrigger = true;
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->name());
        return out;
    };
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3::zero(), 2.0f)), ::testing::UnorderedElementsAre("Touching", "Lying"));
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3::zero(), 2.0f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
                ::testing::UnorderedElementsAre("Touching", "Lying", "Zone"));
    // Both solids are now out of reach, at 1.9 and 1.7. Zone still surrounds the centre but is
    // skipped as a trigger.
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3::zero(), 1.5f)), ::testing::IsEmpty());
}

}  // namespace
