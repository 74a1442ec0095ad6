/*
 * Runs small scene components in a world loaded from JSON text and advanced by hand, so the test
 * decides exactly how much time passes. A test loads its scene, moves the clock with Step or
 * StepFor, then finds objects by path and checks whether they are active, where they are or which
 * material they use. Timers are checked shortly before and shortly after they are due. The slide
 * cases reuse the same fixture with a parameter for the duration.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "foundation/util/audo_delay_deactive.h"
#include "foundation/util/auto_deactive.h"
#include "foundation/util/auto_destroy_object.h"
#include "foundation/util/editor_gizmo.h"
#include "foundation/util/fix_rotation.h"
#include "foundation/util/local_position_front_move.h"
#include "foundation/util/render_in_front_of_ui.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class SceneComponents : public engine::testing::WorldTest {
protected:
    // Children are reached by a path from the root, such as "Walker/Body/Shadow". The result is
    // null when nothing is found, which is how the tests see that an object was destroyed.
    GameObject* Object(const char* name) { return GameObject::Find(name); }
};

TEST_F(SceneComponents, DelayedDeactivationWaitsItsGameTimeOnce) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Flash", "components": [{"type": "AudoDelayDeactive", "lifeTime": 0.5}]}]})");
    GameObject* flash = Object("Flash");
    // The checks fall at 0.4 s and 0.6 s around a delay of 0.5 s, leaving a margin on both sides
    // so that frame rounding cannot decide the result.
    StepFor(0.4f);
    EXPECT_TRUE(flash->activeSelf());
    StepFor(0.2f);
    EXPECT_FALSE(flash->activeSelf());

    // Shown again, it stays: the delay runs once per component life.
    flash->SetActive(true);
    // Twice the delay: a countdown restarted by the second showing would have hidden the object by
    // now.
    StepFor(1.0f);
    EXPECT_TRUE(flash->activeSelf());
}

TEST_F(SceneComponents, DelaysStandStillWhileTheGameClockIsStopped) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Flash", "components": [{"type": "AudoDelayDeactive", "lifeTime": 0.3}]},
        {"name": "Effect", "components": [{"type": "AutoDeactive", "delayTime": 0.3}]},
        {"name": "Debris", "components": [{"type": "AutoDestroyObject", "delayTime": 0.3}]}]})");
    // Debris is destroyed during the test. An engine::Ptr compares equal to null after that, where
    // a raw pointer would be left dangling.
    engine::Ptr<GameObject> flash = Object("Flash"), effect = Object("Effect"), debris = Object("Debris");
    engine::Time::SetTimeScale(0);
    // More than three times the 0.3 s delay in steps, yet no game time passes at scale 0, so none
    // of the three may act.
    StepFor(1.0f);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_NE(debris, nullptr);
    engine::Time::SetTimeScale(1);
    StepFor(0.4f);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(debris, nullptr);
}

TEST_F(SceneComponents, AutoDeactiveCountsAgainOnEachShowingAndZeroStays) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Effect", "components": [{"type": "AutoDeactive", "delayTime": 0.5}]},
        {"name": "Marker", "components": [{"type": "AutoDeactive"}]}]})");
    GameObject* effect = Object("Effect");
    // Marker sets no delayTime, and that default must mean "stay", not "hide at once".
    ASSERT_NE(Object("Marker"), nullptr);
    StepFor(0.6f);
    EXPECT_FALSE(effect->activeSelf());

    // A pool shows it again with a delay of its own.
    effect->GetComponent<AutoDeactive>()->delayTime = 1.0f;
    effect->SetActive(true);
    // At 0.8 s the earlier delay of 0.5 s would have hidden it, but the new one of 1 s has not run
    // out; the next step brings it to 1.1 s.
    StepFor(0.8f);
    EXPECT_TRUE(effect->activeSelf());
    StepFor(0.3f);
    EXPECT_FALSE(effect->activeSelf());

    // Marker has now been running for 3.7 s in all.
    StepFor(2.0f);
    ASSERT_NE(Object("Marker"), nullptr);
}

TEST_F(SceneComponents, AutoDestroyObjectRemovesItsObjectAfterTheDelay) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Debris", "components": [{"type": "AutoDestroyObject", "delayTime": 0.5}],
         "children": [{"name": "Piece"}]}]})");
    StepFor(0.4f);
    EXPECT_NE(Object("Debris"), nullptr);
    StepFor(0.2f);
    EXPECT_EQ(Object("Debris"), nullptr);
    // The child has no component of its own and goes with its parent.
    EXPECT_EQ(Object("Debris/Piece"), nullptr);
}

TEST_F(SceneComponents, FixRotationFollowsItsRootUprightWhereverTheRootGoes) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Walker", "position": [1, 0, 2], "rotation": [0, 45, 10], "children": [
          {"name": "Body", "position": [0, 1, 0], "rotation": [0, 30, 0], "children": [
            {"name": "Shadow", "position": [0.5, 0.5, 0], "components": [{"type": "FixRotation"}]}]}]}]})");
    GameObject* walker = Object("Walker");
    // Shadow sits two levels down, with offsets and turns at both levels, so following its direct
    // parent would give a visibly different place from following the root.
    engine::Transform& shadow = Object("Walker/Body/Shadow")->transform();
    Step();
    // The first target is the starting place and the others move away from it. Each pass also
    // turns the root by another 25 degrees, so the inherited rotation keeps changing.
    for (Vector3 to : {Vector3(1, 0, 2), Vector3(-4, 2, 7), Vector3(10, 0, -3)}) {
        walker->transform().SetPosition(to);
        walker->transform().Rotate(Vector3(0, 25, 0));
        Step();
        // The shadow lies on the root's own position; the local offsets (0, 1, 0) and (0.5, 0.5,
        // 0) do not count.
        EXPECT_LT(Vector3::Distance(shadow.position(), to), 1e-4f);
        // The rotation is compared in world space: 90 degrees about x, whatever the root's heading
        // or its tilt of 10 degrees.
        EXPECT_LT(engine::Quaternion::Angle(shadow.rotation(), engine::Quaternion::Euler(90, 0, 0)), 0.01f);
    }
}

// Frames of a sixteenth of a second add up exactly, so a slide's last frame lands on its end.
constexpr float kSixteenth = 0.0625f;

struct SlideCase {
    float spendTime;
    float expectedShare;  // of the way to the target where the slide ends
};

// Joins the world fixture with a parameter, so each SlideCase runs in a world of its own.
class FrontMoveSlide : public SceneComponents, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(FrontMoveSlide, EndsWhereItsCurveSays) {
    const SlideCase c = GetParam();
    // Turned 90 degrees about y, the object faces +x.
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Shell", "position": [0, 1, 0], "rotation": [0, 90, 0],
         "components": [{"type": "LocalPositionFrontMove", "frontMoveValue": 4, "frontMoveSpendTime": )" +
                               std::to_string(c.spendTime) + "}]}]}");
    // Runs half a second past the end, so the object must also stay where the slide left it. The
    // max keeps a negative time from shortening the run: -1 gives 0.5 s.
    StepFor(std::max(c.spendTime, 0.0f) + 0.5f, kSixteenth);
    // Only x changes: a share of 0.5 ends at x = 2 and a share of 1 at x = 4, with the starting
    // height of 1 kept.
    const Vector3 expected(4 * c.expectedShare, 1, 0);
    EXPECT_LT(Vector3::Distance(Object("Shell")->transform().position(), expected), 1e-4f)
        << "ended at " << Object("Shell")->transform().position().x;
    auto* move = Object("Shell")->GetComponent<LocalPositionFrontMove>();
    // The target is the full 4 units ahead in each case, even when the slide stops at half of it;
    // the curve, not the target, makes the short slide fall short.
    EXPECT_LT(Vector3::Distance(move->targetPosition, Vector3(4, 1, 0)), 1e-4f);
}

// A slide of 0.5 s eases to t = 0.5 at its end; a time of 0 or less goes straight to the target
// instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(SpendTimes, FrontMoveSlide,
                         ::testing::Values(SlideCase{0.5f, 0.5f}, SlideCase{1.0f, 1.0f}, SlideCase{2.0f, 1.0f},
                                           SlideCase{0.0f, 1.0f}, SlideCase{-1.0f, 1.0f}));

TEST_F(SceneComponents, FrontMoveEasesInAndThenStays) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Shell", "components": [{"type": "LocalPositionFrontMove", "frontMoveValue": 10,
                                          "frontMoveSpendTime": 1}]}]})");
    engine::Transform& shell = Object("Shell")->transform();
    StepFor(0.5f, kSixteenth);
    // The eighth frame placed it at u = 7/16, t = u^3: a cubic ease-in along +z.
    EXPECT_NEAR(shell.position().z, 10 * 0.4375f * 0.4375f * 0.4375f, 1e-3f);
    StepFor(0.6f, kSixteenth);
    EXPECT_NEAR(shell.position().z, 10.0f, 1e-4f);
    // A finished slide must stop writing the position, or the next frames would pull the object
    // back to z = 10.
    shell.SetPosition(Vector3(3, 3, 3));
    StepFor(0.5f, kSixteenth);
    EXPECT_EQ(shell.position(), Vector3(3, 3, 3));
}

TEST_F(SceneComponents, RenderInFrontOfUiRaisesItsOwnAndItsChildrensQueues) {
    WriteResource("Materials/Prop.json", R"({"color": [1, 1, 1, 1], "renderQueue": 2000})");
    // The tree has a renderer on the object itself, on a child and on a grandchild, plus a child
    // with no renderer and one whose renderer has no material. The last two must be passed over
    // without error.
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Prop", "components": [{"type": "MeshRenderer", "material": "Materials/Prop"},
                                        {"type": "RenderInFrontOfUi", "rQueue": 4100}],
         "children": [
          {"name": "Part", "components": [{"type": "MeshRenderer", "material": "Materials/Prop"}],
           "children": [{"name": "Deep", "components": [{"type": "MeshRenderer", "material": "Materials/Prop"}]}]},
          {"name": "Empty"},
          {"name": "Bare", "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Other", "components": [{"type": "MeshRenderer", "material": "Materials/Prop"}]}]})");
    Step();
    // Returns the material rather than its queue number, so that a missing material can be checked
    // as null.
    auto queue = [&](const char* path) { return Object(path)->GetComponent<engine::MeshRenderer>()->sharedMaterial(); };
    ASSERT_NE(queue("Prop"), nullptr);
    EXPECT_EQ(queue("Prop")->renderQueue(), 4100);
    EXPECT_EQ(queue("Prop/Part")->renderQueue(), 4100);
    // Only direct children, and each through a material of its own: the shared one is untouched.
    EXPECT_EQ(queue("Prop/Part/Deep")->renderQueue(), 2000);
    // Other uses the same material resource from outside the tree; raising the queue on the shared
    // material would show here as 4100.
    EXPECT_EQ(queue("Other")->renderQueue(), 2000);
    EXPECT_EQ(queue("Prop/Bare"), nullptr);
}

TEST_F(SceneComponents, AnEditorMarkerKeepsItsDefaultsUnlessTheSceneSetsThem) {
    LoadSceneFromText("S", R"({"name": "S", "children": [
        {"name": "Spawn", "components": [{"type": "EditorGizmo", "gizmoSize": [1, 2, 3]}]}]})");
    auto* gizmo = Object("Spawn")->GetComponent<EditorGizmo>();
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->gizmoSize, Vector3(1, 2, 3));
    // The scene gives only the size, so the colour is still the component's default, a
    // half-transparent red.
    EXPECT_EQ(gizmo->gizmoColor, engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace game
