/*
 * Checks the controller that shows bullet hit effects from three pools, for head, body and rock
 * hits. Its Instance call uses a controller found in the scene or makes one that outlives scene
 * changes, and each pool starts with one hidden effect. A request shows the first hidden effect at
 * the given place for the given time, or adds one when all are showing. The AutoDeactive component
 * on each effect hides it again, which returns it to the pool.
 */
#include <gtest/gtest.h>

#include "battle/bullet_hit_effect_controller.h"
#include "foundation/util/auto_deactive.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class HitEffectPoolTest : public engine::testing::WorldTest {
protected:
    static int Shown(const std::vector<engine::Ptr<engine::GameObject>>& pool) {
        int shown = 0;
        for (const auto& effect : pool) shown += effect->activeSelf();
        return shown;
    }
};

TEST_F(HitEffectPoolTest, TheFirstUseMakesAPersistentControllerWithOneHiddenEffectOfEachKind) {
    LoadSceneFromText("Empty", R"({"name": "Empty"})");
    BulletHitEffectController* effects = BulletHitEffectController::Instance();
    EXPECT_EQ(effects->gameObject().name(), "BulletHitEffectController");
    for (auto* pool : {&effects->headHitEffects, &effects->bodyHitEffects, &effects->rockHitEffects}) {
        ASSERT_EQ(pool->size(), 1u);
        engine::GameObject& effect = *pool->front();
        EXPECT_FALSE(effect.activeSelf());
        EXPECT_EQ(effect.transform().parent(), &effects->transform());
        EXPECT_NEAR(effect.transform().eulerAngles().y, 180, 1e-3);
        EXPECT_NE(effect.GetComponent<AutoDeactive>(), nullptr);
    }
    EXPECT_EQ(effects->headHitEffects.front()->name(), "HeadHitEffect(Clone)");
    // The same pointer after a scene change proves that the controller was carried over and not
    // made anew.
    LoadSceneFromText("Next", R"({"name": "Next"})");
    EXPECT_EQ(BulletHitEffectController::Instance(), effects);
}

// The first effect runs 1.8 s and the second 0.5 s, so after 0.6 s the second is gone and the
// first still shows. At 1.9 s both are hidden, and the next request takes the first in the list
// without growing the pool.
TEST_F(HitEffectPoolTest, EffectsShowWhereAskedForTheirTimeAndAreUsedAgain) {
    LoadSceneFromText("Empty", R"({"name": "Empty"})");
    BulletHitEffectController* effects = BulletHitEffectController::Instance();
    effects->OnBodyHitEffect(1.8f, {1, 2, 3});
    engine::GameObject* first = effects->bodyHitEffects[0].get();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(first->GetComponent<AutoDeactive>()->delayTime, 1.8f);

    // All showing: the pool grows.
    effects->OnBodyHitEffect(0.5f, {4, 5, 6});
    ASSERT_EQ(effects->bodyHitEffects.size(), 2u);
    EXPECT_EQ(Shown(effects->bodyHitEffects), 2);
    StepFor(0.6f);
    EXPECT_FALSE(effects->bodyHitEffects[1]->activeSelf());
    EXPECT_TRUE(first->activeSelf());
    StepFor(1.3f);
    EXPECT_FALSE(first->activeSelf());

    // The first hidden one in list order comes back.
    effects->OnBodyHitEffect(1.8f, {7, 8, 9});
    EXPECT_EQ(effects->bodyHitEffects.size(), 2u);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), engine::Vector3(7, 8, 9));
    EXPECT_TRUE(effects->headHitEffects[0] && !effects->headHitEffects[0]->activeSelf());
}

TEST_F(HitEffectPoolTest, ATemplatesOwnDelayDoesNotCutThePooledShowingShort) {
    // The template has to be written before Instance is called, because that call builds the
    // pooled effects.
    WriteResource("Prefabs/Effect/BulletHit_Rock.json",
                  R"({"name": "BulletHit_Rock", "components": [{"type": "AutoDeactive", "delayTime": 0.5}]})");
    LoadSceneFromText("Empty", R"({"name": "Empty"})");
    BulletHitEffectController* effects = BulletHitEffectController::Instance();
    StepFor(0.3f);
    effects->OnRockHitEffect(2.0f, {0, 0, 0});
    // 1.0 s after showing is beyond the template's 0.5 s and short of the 2.0 s asked for, so an
    // effect still visible here follows the request.
    StepFor(1.0f);
    EXPECT_TRUE(effects->rockHitEffects[0]->activeSelf());
    // 2.1 s since it was shown, just over the requested time.
    StepFor(1.1f);
    EXPECT_FALSE(effects->rockHitEffects[0]->activeSelf());
}

// The hiding timer runs on scaled time: a full second at scale 0 uses up nothing of the 0.2 s.
TEST_F(HitEffectPoolTest, TimeFrozenKeepsTheEffectsOnScreen) {
    LoadSceneFromText("Empty", R"({"name": "Empty"})");
    BulletHitEffectController* effects = BulletHitEffectController::Instance();
    effects->OnHeadHitEffect(0.2f, {0, 0, 0});
    engine::Time::SetTimeScale(0);
    StepFor(1.0f);
    EXPECT_TRUE(effects->headHitEffects[0]->activeSelf());
    engine::Time::SetTimeScale(1);
    StepFor(0.3f);
    EXPECT_FALSE(effects->headHitEffects[0]->activeSelf());
}

TEST_F(HitEffectPoolTest, AControllerPlacedInTheSceneIsUsedAndEndsWithIt) {
    LoadSceneFromText("Placed", R"({"name": "Placed", "children": [
        {"name": "Effects", "components": [{"type": "BulletHitEffectController"}]}]})");
    BulletHitEffectController* placed = BulletHitEffectController::Instance();
    EXPECT_EQ(placed->gameObject().name(), "Effects");
    LoadSceneFromText("Next", R"({"name": "Next"})");
    BulletHitEffectController* made = BulletHitEffectController::Instance();
    // Compared by name because placed ended with its scene, and a new object may even get the same
    // address.
    EXPECT_EQ(made->gameObject().name(), "BulletHitEffectController");
    EXPECT_EQ(made->bodyHitEffects.size(), 1u);
}

}  // namespace
}  // namespace game
