/*
 * Fires rifle and shotgun shots in a small battle scene and checks the outcome for zombies,
 * barrels, walls, the aim marker and the camera. A scene test loads its targets, aims, calls
 * HitCheck for a single ray or ShotGunHitCheck for a blast, then reads hit points, the hub's
 * counters, the sounds played and the pooled hit effects. The marker's bloom is state carried from
 * shot to shot, so tests of the spread set it before each shot. The spread radii and the
 * per-zombie pellet sums are also checked directly, without firing.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/barrel_map_gimmick_object.h"
#include "battle/bullet_hit_effect_controller.h"
#include "battle/shot_gun_hit.h"
#include "battle/shot_spread.h"
#include "tests/battle/weapon_world.h"

namespace game {
namespace {

using testing::kRifle;
using testing::kShotgun;
using testing::kSniper;

// An empty radius means the ray is expected to leave exactly from the camera, with no stray at
// all.
struct SpreadCase {
    float aimDefaultSize;
    float bloom;
    GunType type;
    std::optional<float> radius;
};

// The expected radii fit (size - 1) + (bloom - 1) + 0.3: size 1.2 with bloom 1.4 gives 0.2 + 0.4 +
// 0.3 = 0.9. The sniper replaces bloom - 1 by the digits after the point, so bloom 2.4 counts as
// 0.4 and gives 0.9 again instead of 1.9. At a bloom of 1 or less there is no radius.
TEST(ShotSpreadTest, TheSingleRayStraysOnlyWhileTheMarkerIsBloomed) {
    const SpreadCase cases[] = {
        {1.2f, 1.0f, GunType::Assault, std::nullopt},
        {1.2f, 0.8f, GunType::Pistol, std::nullopt},
        {1.2f, 1.4f, GunType::Assault, 0.9f},
        {1.2f, 1.4f, GunType::Sniper, 0.9f},
        {1.2f, 2.4f, GunType::Assault, 1.9f},
        {1.2f, 2.4f, GunType::Sniper, 0.9f},  // the sniper counts only the bloom's fraction
        {0.5f, 1.4f, GunType::Assault, 0.2f},  // below 1 the base size turns the offset round
        {1.0f, 1.5f, GunType::Pistol, 0.8f},
    };
    for (const SpreadCase& c : cases) {
        const auto radius = SingleRaySpreadRadius(c.aimDefaultSize, c.bloom, c.type);
        // Fails before the dereference below, so a radius on one side alone cannot read an empty
        // optional.
        ASSERT_EQ(radius.has_value(), c.radius.has_value()) << c.aimDefaultSize << " " << c.bloom;
        if (radius) {
            EXPECT_NEAR(*radius, *c.radius, 1e-5) << c.aimDefaultSize << " " << c.bloom;
        }
    }
}

TEST(ShotSpreadTest, PelletsAlwaysSpread) {
    EXPECT_NEAR(PelletSpreadRadius(1.8f, 1.0f), 1.1f, 1e-5);
    EXPECT_NEAR(PelletSpreadRadius(1.8f, 1.6f), 1.7f, 1e-5);
    EXPECT_NEAR(PelletSpreadRadius(1.0f, 1.0f), 0.3f, 1e-5);
    EXPECT_NEAR(PelletSpreadRadius(0.5f, 2.25f), 0.05f, 1e-5);
}

class HitCheckTest : public testing::WeaponWorld {
protected:
    // The weapon under test is passed first, and the tests that tune it reach it as
    // userCurrentWeapon[0]. Calling this again inside a test gives the next case fresh targets.
    void Load(const std::string& targets, int weapon = kRifle) {
        LoadBattle(targets);
        LoadWeapons(weapon, kSniper);
    }
    // A shot moves the shot point by its stray, so this tells where the last ray started once
    // HitCheck has run.
    engine::Vector3 ShotOrigin() { return gun->shotPoint->transform().position(); }
    engine::Vector3 CameraPosition() { return gun->playerCamera->transform().position(); }
    // The collider sits on the tagged child, while the hit points belong to the controller on the
    // parent. The child finds it through the "@barrel" reference, which must match the parent's
    // id.
    static std::string Barrel(float z, float hp = 100) {
        return R"({"name": "Barrel", "id": "barrel", "position": [0, 1.6, )" + std::to_string(z) + R"(],
                   "components": [{"type": "MapGimmickController", "gimmickType": "Bomb", "hp": )" + std::to_string(hp) +
               R"(}], "children": [
                     {"name": "Body", "tag": "MapGimmick", "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                        {"type": "MapGimmickObject", "mapGimmickController": "@barrel"}]}]})";
    }
    // A null entry counts as hidden.
    static int ShownEffects(const std::vector<engine::Ptr<engine::GameObject>>& pool) {
        int shown = 0;
        for (const auto& effect : pool) shown += effect && effect->activeSelf();
        return shown;
    }
};

// The aim height of 2.0 meets the head, where the other tests aim at 1.2 for the body.
TEST_F(HitCheckTest, AHeadShotDealsTwiceTheBandDamageAndScoresTheHeadShotScore) {
    Load(Zombie("Walker", 0, 10, R"(, "hp": 20)"));
    AimAt({0, 2.0f, 10});
    gun->HitCheck();
    ZombieMoveController* zombie = ZombieNamed("Walker");
    EXPECT_TRUE(zombie->isDie);  // 2 x 10 at 10 m takes its 20 HP
    EXPECT_EQ(hub->totalHeadShotKill, 1);
    EXPECT_EQ(hub->totalScore, 30);
    EXPECT_TRUE(Played("std_headshot"));
    EXPECT_EQ(ShownEffects(BulletHitEffectController::Instance()->headHitEffects), 1);
}

TEST_F(HitCheckTest, ABodyShotTakesTheDamageOfItsDistanceBand) {
    struct Case {
        float z;
        float hpLeft;
    };
    // 10 damage: all of it up to 30 m, half up to 70 m, 30 % beyond.
    for (Case c : {Case{10, 90}, Case{50, 95}, Case{90, 97}}) {
        // A new zombie with 100 HP for each band, so the damage of one case does not carry into
        // the next: 100 - 10, 100 - 5 and 100 - 3.
        Load(Zombie("Walker", 0, c.z));
        AimAt({0, 1.2f, c.z});
        gun->HitCheck();
        EXPECT_FLOAT_EQ(ZombieNamed("Walker")->hp, c.hpLeft) << c.z;
        EXPECT_TRUE(Played("std_zombie_hit"));
        EXPECT_EQ(hub->totalKill, 0);  // a hit that does not kill scores nothing
    }
}

// Each of the three flags alone must turn the zombie into an obstacle: no damage, the wall's sound
// and the rock effect in place of the zombie's own.
TEST_F(HitCheckTest, ADeadGuardingOrRevivingZombieStopsTheRayLikeAWall) {
    for (bool ZombieMoveController::*flag :
         {&ZombieMoveController::isDie, &ZombieMoveController::isBossNoDamage, &ZombieMoveController::isRevivalAnimPlaing}) {
        Load(Zombie("Walker", 0, 10));
        ZombieMoveController* zombie = ZombieNamed("Walker");
        // Set through the member pointer after loading, so that one flag is on in each round.
        zombie->*flag = true;
        AimAt({0, 1.2f, 10});
        gun->HitCheck();
        EXPECT_FLOAT_EQ(zombie->hp, 100);
        EXPECT_TRUE(Played("std_target_wood"));
        EXPECT_FALSE(Played("std_zombie_hit"));
        EXPECT_EQ(ShownEffects(BulletHitEffectController::Instance()->rockHitEffects), 1);
        StepFor(2.0f);  // the pooled effects outlive the scene; let this one hide
    }
}

TEST_F(HitCheckTest, ABarrelTakesTheBandDamage) {
    Load(Barrel(20));
    AimAt({0, 1.6f, 20});
    gun->HitCheck();
    auto* barrel = engine::GameObject::Find("Barrel")->GetComponent<MapGimmickController>();
    // 20 m lies in the nearest band, so the full 10 comes off the default 100.
    EXPECT_FLOAT_EQ(barrel->hp, 90);
    EXPECT_TRUE(Played("std_gimmick_hit"));
    EXPECT_FALSE(Played("std_target_wood"));
}

TEST_F(HitCheckTest, ARayThatHitsNothingOnlyBloomsTheMarker) {
    Load("");
    // A point 50 m up at 10 m distance leads the ray over everything in the scene.
    AimAt({0, 50, 10});
    gun->HitCheck();
    EXPECT_FALSE(Played("std_target_wood"));
    EXPECT_NEAR(Bloom(), 1.4f, 1e-5);
}

// The limit is tested before the growth of 0.4 and is no clamp: 4.9 is still below 5 and goes to
// 5.3, while 5.3 stays. The y scale is compared too, so the marker must grow evenly.
TEST_F(HitCheckTest, TheBloomGrowsWithEachShotUntilItReachesFive) {
    Load(Wall(30));
    for (auto [before, after] : {std::pair{1.0f, 1.4f}, {4.9f, 5.3f}, {5.3f, 5.3f}}) {
        SetBloom(before);
        gun->HitCheck();
        EXPECT_NEAR(Bloom(), after, 1e-5) << before;
        EXPECT_NEAR(hub->aimPointSR->transform().localScale().y, after, 1e-5) << before;
    }
}

TEST_F(HitCheckTest, ASettledMarkerShootsFromTheCameraAndABloomedOneStraysWithinItsRadius) {
    Load(Wall(30));
    for (int i = 0; i < 10; ++i) {
        // Each shot blooms the marker, so it has to be settled again before the next one.
        SetBloom(1);
        gun->HitCheck();
        EXPECT_EQ(ShotOrigin(), CameraPosition());
    }
    // Rifle, aim size 1.2, bloom 1.4: radius 0.9, sideways and up only.
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
        SetBloom(1.4f);
        gun->HitCheck();
        const engine::Vector3 offset = ShotOrigin() - CameraPosition();
        EXPECT_NEAR(offset.z, 0, 1e-5);
        EXPECT_LE(std::hypot(offset.x, offset.y), 0.9f + 1e-4);
        farthest = std::max(farthest, std::hypot(offset.x, offset.y));
    }
    // Without this lower bound a gun that never strays would pass the loop above.
    EXPECT_GT(farthest, 0.6f);
}

// The upward kick lowers m_TiltAngle. With bounceValueY 2 one shot may take off at most 2 x 0.5 x
// m_TurnSpeed, and a kick of zero is accepted for a single shot. The sideways kick has a random
// sign, so twenty shots must show both directions.
TEST_F(HitCheckTest, EveryShotKicksTheViewUpAndSideways) {
    Load(Wall(30));
    gun->userCurrentWeapon[0]->bounceValueX = 1.0f;
    gun->userCurrentWeapon[0]->bounceValueY = 2.0f;
    camera->Initialize();
    float lowestTilt = 0;
    bool swungLeft = false, swungRight = false;
    for (int i = 0; i < 20; ++i) {
        const float look = camera->m_LookAngle;
        const float tilt = camera->m_TiltAngle;
        gun->HitCheck();
        EXPECT_LE(camera->m_TiltAngle, tilt);  // never down
        EXPECT_GE(camera->m_TiltAngle, tilt - 2.0f * 0.5f * camera->m_TurnSpeed - 1e-4);
        swungLeft |= camera->m_LookAngle < look;
        swungRight |= camera->m_LookAngle > look;
        lowestTilt = std::min(lowestTilt, camera->m_TiltAngle);
    }
    EXPECT_LT(lowestTilt, 0);
    EXPECT_TRUE(swungLeft);
    EXPECT_TRUE(swungRight);
}

// Damage adds up to 10 + 20 + 10 + 20 + 10 = 70, the score is the highest one seen, and the head
// shot mark stays although the last pellet struck the body.
TEST_F(HitCheckTest, PelletsAreSummedPerZombieWithTheBestScoreAndAnyHeadShot) {
    Load(Zombie("Walker", 0, 10));
    ZombieMoveController& walker = *ZombieNamed("Walker");
    ShotGunHitZombieList list;
    list.Add(walker, 10, false, 10);
    list.Add(walker, 20, true, 30);
    list.Add(walker, 10, false, 10);
    list.Add(walker, 20, true, 30);
    list.Add(walker, 10, false, 10);
    ASSERT_EQ(list.records().size(), 1u);
    EXPECT_FLOAT_EQ(list.records()[0].totalDamage, 70);
    EXPECT_TRUE(list.records()[0].isHeadShot);
    EXPECT_EQ(list.records()[0].score, 30);
}

TEST_F(HitCheckTest, TheBossAndTheFirstZombieAreTwoTargetsThoughBothHaveIndexZero) {
    Load(Zombie("First", -1, 10) + ", " + Zombie("Boss", 1, 10, R"(, "zombieType": "Zombie_Boss")"));
    ZombieMoveController& first = *ZombieNamed("First");
    ZombieMoveController& boss = *ZombieNamed("Boss");
    // Both indexes must be 0 here, otherwise the test would pass even if the list told its targets
    // apart by index.
    ASSERT_EQ(first.index, 0);
    ASSERT_EQ(boss.index, 0);
    ShotGunHitZombieList list;
    list.Add(boss, 10, false, 10);
    list.Add(first, 10, true, 30);
    list.Add(boss, 10, false, 10);
    ASSERT_EQ(list.records().size(), 2u);
    EXPECT_EQ(list.records()[0].zombieMoveController.get(), &boss);  // first hit first
    EXPECT_FLOAT_EQ(list.records()[0].totalDamage, 20);
    EXPECT_FALSE(list.records()[0].isHeadShot);
    EXPECT_EQ(list.records()[1].zombieMoveController.get(), &first);
    EXPECT_FLOAT_EQ(list.records()[1].totalDamage, 10);
}

TEST_F(HitCheckTest, ABlastDamagesEachZombieOnceWithItsPelletsSummed) {
    // Two zombies shoulder to shoulder, both numbered 0 as the boss and the first zombie are, their
    // bodies covering every pellet's path.
    Load(Zombie("Left", -0.4f, 10, "", 1.6f) + ", " + Zombie("Right", 0.4f, 10, "", 1.6f), kShotgun);
    AimAt({0, 1.6f, 10});
    gun->userCurrentWeapon[0]->shotGunFireBullet = 40;
    gun->ShotGunHitCheck();
    // Hit points may fall below zero, so this difference is the whole damage dealt and can exceed
    // 100.
    const float left = 100 - ZombieNamed("Left")->hp;
    const float right = 100 - ZombieNamed("Right")->hp;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    // A remainder would mean that a pellet dealt something other than its full 10 damage.
    EXPECT_EQ(std::fmod(left, 10.0f), 0);
    EXPECT_FLOAT_EQ(left + right, 400);  // 40 pellets of 10
}

TEST_F(HitCheckTest, PelletsSeeTheZombiesAsTheyWereBeforeTheBlast) {
    // 6 pellets of 10 on a zombie of 20 HP: all of them land though the second would kill it.
    Load(Zombie("Walker", 0, 5, R"(, "hp": 20)"), kShotgun);
    AimAt({0, 1.2f, 5});
    gun->ShotGunHitCheck();
    EXPECT_TRUE(ZombieNamed("Walker")->isDie);
    // 20 - 6 x 10 = -40. A pellet that finds the head deals more, hence a bound and not an
    // equality.
    EXPECT_LE(ZombieNamed("Walker")->hp, -40);
    EXPECT_EQ(hub->totalKill, 1);
}

TEST_F(HitCheckTest, EveryPelletOnABarrelIsItsOwnHit) {
    Load(Barrel(5, 30), kShotgun);
    AimAt({0, 1.6f, 5});
    gun->ShotGunHitCheck();
    auto* barrel = engine::GameObject::Find("Barrel")->GetComponent<MapGimmickController>();
    // Three of the six pellets take it to 0 and start its blow-up, which ignores the other three.
    EXPECT_TRUE(barrel->isGimmickBomb);
    // Summed like a zombie's pellets, the blast would have left 30 - 60 = -30.
    EXPECT_FLOAT_EQ(barrel->hp, 0);
}

}  // namespace
}  // namespace game
