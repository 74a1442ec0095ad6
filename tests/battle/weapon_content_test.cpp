// The weapon and hit-effect content the battle loads by name: every weapon row's model with its
// four clips and muzzle flash, drawn on the weapon layer, and the hit effects with their hiding.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/battle_setup.h"
#include "engine/anim/animation.h"
#include "engine/io/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/muzzle_flash.h"
#include "engine/render/particle_system.h"
#include "foundation/util/auto_deactive.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

// The fields of a WeaponData row that the checks below compare with the prefab.
struct WeaponRow {
    std::string prefab;
    std::string type;
    // Held in hundredths in the data file and divided by 100 on reading, so 50 becomes 0.5 and can
    // be compared with clip lengths in seconds.
    float fireSpeed;
    float slidBackWaitTime;
};

// Reads the JSON directly. A file that can't be opened or parsed, or a row without one of the
// keys, throws and fails the test rather than shortening the list.
std::vector<WeaponRow> WeaponRows() {
    std::ifstream file(std::string(BARRICADE_SOURCE_DIR) + "/resources/Data/data.json");
    const nlohmann::json data = nlohmann::json::parse(file);
    std::vector<WeaponRow> rows;
    for (const auto& row : data.at("WeaponData"))
        rows.push_back({row.at("prefab"), row.at("type"), row.at("fireSpeed").get<float>() / 100,
                        row.at("slidBackWaitTime").get<float>() / 100});
    return rows;
}

// Visits the root before its descendants, so the root's own layer is checked too.
void ForEachObject(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit) {
    visit(root);
    for (engine::Transform* child : root.transform().children()) ForEachObject(child->gameObject(), visit);
}

class WeaponContentTest : public engine::testing::WorldTest {};

TEST_F(WeaponContentTest, EveryWeaponRowHasAModelWithItsClipsAndFlashOnTheWeaponLayer) {
    const std::vector<WeaponRow> rows = WeaponRows();
    // Keeps the loop from passing on an empty or shortened list; adding or removing a weapon row
    // means changing this number.
    ASSERT_EQ(rows.size(), 12u);
    LoadSceneFromText("Range", R"({"name": "Range"})");
    for (const WeaponRow& row : rows) {
        SCOPED_TRACE(row.prefab);
        auto* prefab = engine::Resources::Load<engine::GameObject>("Prefabs/Weapon/" + row.prefab);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* model = engine::Instantiate(prefab);
        int parts = 0;
        ForEachObject(*model, [&](engine::GameObject& object) {
            EXPECT_EQ(object.layer(), kWeaponLayer) << object.name();
            // The comparison adds 1 for an object that has a mesh renderer and 0 otherwise.
            parts += object.GetComponent<engine::MeshRenderer>() != nullptr;
        });
        EXPECT_GE(parts, 8);

        auto* flash = model->GetComponent<engine::MuzzleFlash>();
        ASSERT_NE(flash, nullptr);
        ASSERT_NE(flash->flash, nullptr);
        EXPECT_FALSE(flash->isShowing());

        auto* anim = model->GetComponent<engine::Animation>();
        ASSERT_NE(anim, nullptr);
        for (const char* clip : {"Idle", "Shoot", "Magazine", "Reload"}) {
            // Fatal, because the state is dereferenced for its tracks just below.
            ASSERT_NE(anim->GetState(clip), nullptr) << clip;
            EXPECT_TRUE(anim->Play(clip)) << clip;
            // Tracks name their targets by path from the model's root, so renaming a child in the
            // prefab breaks the clips that move it.
            for (const engine::AnimationTrack& track : anim->GetState(clip)->clip()->tracks())
                EXPECT_NE(model->transform().Find(track.path), nullptr) << clip << " moves a missing " << track.path;
        }
        const bool automatic = row.type == "Assault";
        // The shot clip blocks the next shot, so at its play speed it must fit in the fire cadence.
        if (automatic) {
            // The clip runs at speed 6: one of 0.6 s takes 0.1 s and needs a fireSpeed of at least
            // 0.1.
            EXPECT_LE(anim->GetState("Shoot")->length() / 6, row.fireSpeed);
        }
        if (row.type == "Sniper" || row.type == "ShotGun") {
            // The bolt or pump clip runs at speed 1.2 within the slide wait plus 0.8 s. With a
            // wait of 0.5 s that leaves 1.3 s, so the clip may be up to 1.56 s long; 1e-4 absorbs
            // float rounding.
            EXPECT_LE(anim->GetState("Reload")->length() / 1.2f, row.slidBackWaitTime + 0.8f + 1e-4f);
            EXPECT_NE(model->transform().Find(row.type == "Sniper" ? "Model/Bolt" : "Model/Pump"), nullptr);
        }
        if (row.type == "Sniper") {
            EXPECT_NE(model->transform().Find("Model/Scope"), nullptr);
        }
        if (row.type == "ShotGun") {
            // A shotgun loads shell by shell, so its reload lasts as long as shells are missing
            // and the clip has to repeat.
            EXPECT_EQ(anim->GetState("Magazine")->effectiveWrapMode(), engine::WrapMode::Loop);
        } else {
            EXPECT_NE(model->transform().Find("Model/Magazine"), nullptr);
        }
        StepFor(0.5f);
        engine::Destroy(model);
    }
    // One more step after the last Destroy, so that AllErrors covers it as well.
    Step();
    EXPECT_EQ(AllErrors(), "");
}

TEST_F(WeaponContentTest, TheHitEffectsHideThemselvesAndTheBulletHoleLoads) {
    LoadSceneFromText("Range", R"({"name": "Range"})");
    for (const char* path : {"Prefabs/Effect/HeadHitEffect", "Prefabs/Effect/BodyHitEffect", "Prefabs/Effect/BulletHit_Rock"}) {
        SCOPED_TRACE(path);
        auto* prefab = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(prefab->GetComponent<AutoDeactive>(), nullptr);
        engine::GameObject* effect = engine::Instantiate(prefab);
        EXPECT_FALSE(effect->GetComponentsInChildren<engine::ParticleSystem>().empty());
        // Switching the object off and on makes the component start over with the shorter delay,
        // so 0.6 s is enough to see it hide.
        effect->GetComponent<AutoDeactive>()->delayTime = 0.5f;
        effect->SetActive(false);
        effect->SetActive(true);
        StepFor(0.6f);
        EXPECT_FALSE(effect->activeSelf());
    }
    EXPECT_NE(engine::Resources::Load<engine::GameObject>("Prefabs/BulletHole/default_bullethole_0"), nullptr);
    EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace game
