/*
 * Drives the player controller through a loaded battle and checks HP changes, the conditions that
 * refuse a shot, the timed weapon switch, reload requests and recoil. Tests that need a running
 * fight call Ready first, which leaves the controller willing to fire, and then change the one
 * condition they are about. The switch and the shot clip run on game time, so those tests advance
 * the world with StepFor and look at the state between steps. The slot in hand is read from
 * GameManager, while the magazine counts are read from the gun controller.
 */
#include <gtest/gtest.h>

#include "tests/battle/weapon_world.h"

namespace game {
namespace {

using testing::kNoWeapon;
using testing::kPistol;
using testing::kRifle;
using testing::kShotgun;
using testing::kSniper;

class PlayerTest : public testing::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        // This is the ceiling the HP cases run into: 120 + 50 would give 170 and stops at 150.
        Common::mainUserInfo->currentHP = 150;
    }
    // The battle must exist before weapons can be loaded into it. playerState is written last, so
    // the shot gate is open whatever OnGameStart left there.
    void Ready(int slot0 = kRifle, int slot1 = kPistol) {
        LoadBattle();
        LoadWeapons(slot0, slot1);
        player->OnGameStart();
        player->playerState = PlayerActionState::FireReady;
    }
    engine::Vector3 RigPosition() { return gun->transform().position(); }
};

// The first load leaves 1.5 in the profile; the second finds 2.5 there and hands it to the camera
// instead of overwriting it.
TEST_F(PlayerTest, ANewPlayerStoresTheCamerasTurnSpeedOrTakesTheSavedOne) {
    LoadBattle();
    EXPECT_FLOAT_EQ(Common::mainUserInfo->cameraSpeed, 1.5f);
    EXPECT_EQ(RigPosition(), player->equipPosition->position());

    Common::mainUserInfo->cameraSpeed = 2.5f;
    LoadBattle();
    EXPECT_FLOAT_EQ(camera->m_TurnSpeed, 2.5f);
}

TEST_F(PlayerTest, HpChangesAddUpSetFromOneHundredAndStopAtTheMaximum) {
    Ready();
    struct Case {
        float before;
        float value;
        ZombieType kind;
        float after;
        // Depends on the kind, not on the sign of the value: a normal zombie's +30 still flashes,
        // the HP bonus does not.
        bool flash;
    };
    const Case cases[] = {
        {100, -10, ZombieType::Zombie_Normal, 90, true},
        {100, 120, ZombieType::Zombie_Normal, 120, true},  // 100 or more sets the HP
        {120, 50, ZombieType::Zombie_Bonus_HP, 150, false},
        {20, -30, ZombieType::Zombie_Fat, -10, true},  // no lower bound
        {100, 30, ZombieType::Zombie_Normal, 130, true},
    };
    for (const Case& c : cases) {
        // A flash left on by the previous row would make the row without one fail.
        hub->warringUI->SetActive(false);
        player->currentHp = c.before;
        player->UpdatePlayerHp(c.value, c.kind);
        EXPECT_FLOAT_EQ(player->currentHp, c.after) << c.before << " " << c.value;
        EXPECT_EQ(hub->warringUI->activeSelf(), c.flash) << c.before << " " << c.value;
    }
}

TEST_F(PlayerTest, AnInkBloodZombieSlowsTheView) {
    Ready();
    player->UpdatePlayerHp(-10, ZombieType::Zombie_InkBlood);
    EXPECT_FLOAT_EQ(camera->m_TurnSpeed, 0.3f);
}

TEST_F(PlayerTest, TheShotGateRefusesEveryBusyState) {
    struct Case {
        const char* name;
        int weapon;
        // The controllers are passed in because the lambdas capture nothing, and Ready loads the
        // battle anew for each row.
        void (*busy)(PlayerController&, GunController&);
    };
    const Case cases[] = {
        {"screen not pressed", kRifle, [](PlayerController& p, GunController&) { p.playerState = PlayerActionState::Wait; }},
        {"switching", kRifle, [](PlayerController& p, GunController&) { p.isWeaponChanging = true; }},
        {"reloading", kRifle, [](PlayerController&, GunController& g) { g.isWeaponReload = true; }},
        {"shotgun reloading", kShotgun, [](PlayerController&, GunController& g) { g.isWeaponReload = true; }},
        {"shotgun switching", kShotgun, [](PlayerController&, GunController& g) { g.isWeaponChange = true; }},
        {"bolt", kRifle, [](PlayerController&, GunController& g) { g.isSniperBoltReload = true; }},
        {"shot clip", kRifle, [](PlayerController&, GunController& g) {
             // The holstered model is hidden after loading, so it is activated before its clip is
             // played.
             g.gunObject[1]->SetActive(true);  // either model counts
             g.gunObject[1]->GetComponent<engine::Animation>()->Play("Shoot");
         }},
    };
    for (const Case& c : cases) {
        Ready(c.weapon, kPistol);
        // A pump still running would refuse the shot on its own, and the row would prove nothing
        // about its busy state.
        StepFor(1.0f);  // the shotgun's pump after loading
        const int before = gun->remainBulletCount[0];
        c.busy(*player, *gun);
        player->OnShoot();
        EXPECT_EQ(gun->remainBulletCount[0], before) << c.name;
    }
    // The counter-check: with nothing busy the same call does spend a bullet, 30 to 29.
    Ready();
    player->OnShoot();
    EXPECT_EQ(gun->remainBulletCount[0], 29);
    player->OnShoot();  // its shot clip still plays
    EXPECT_EQ(gun->remainBulletCount[0], 29);
    // The rifle plays its shot clip at six times the speed, so it is over after a sixth of its
    // length; 0.05 s is margin.
    StepFor(kShootSeconds / 6 + 0.05f);
    player->OnShoot();
    EXPECT_EQ(gun->remainBulletCount[0], 28);
}

TEST_F(PlayerTest, ASwitchLowersTheRigSwapsAtTheBottomAndRaisesItAgain) {
    Ready();
    const engine::Vector3 equip = player->equipPosition->position();
    const engine::Vector3 wait = player->waitPosition->position();
    player->ChangeWeapon();
    EXPECT_TRUE(player->isWeaponChanging);
    EXPECT_TRUE(Played("std_weapon_open"));
    StepFor(0.14f);
    EXPECT_LT(engine::Vector3::Distance(RigPosition(), wait), engine::Vector3::Distance(equip, wait));
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 0);
    player->ChangeWeapon();  // ignored while the switch runs
    // At 0.34 s the swap has happened but the rig is still on its way up, so the switch counts as
    // running.
    StepFor(0.2f);
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 1);
    EXPECT_TRUE(player->isWeaponChanging);
    StepFor(0.3f);
    EXPECT_FALSE(player->isWeaponChanging);
    EXPECT_LT(engine::Vector3::Distance(RigPosition(), equip), 1e-4f);
    // Had the second request been accepted, the index would be back at 0.
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 1);
}

TEST_F(PlayerTest, ASwitchPausesWithTheBattle) {
    Ready();
    player->ChangeWeapon();
    engine::Time::SetTimeScale(0);
    // Frames go by but scaled time stands still, so the rig never reaches the bottom where the
    // swap happens.
    StepFor(1.0f);
    EXPECT_TRUE(player->isWeaponChanging);
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 0);
    engine::Time::SetTimeScale(1);
    StepFor(0.7f);
    EXPECT_FALSE(player->isWeaponChanging);
}

TEST_F(PlayerTest, ASwitchWithTheOtherSlotEmptyDoesNothing) {
    Ready(kRifle, kNoWeapon);
    player->ChangeWeapon();
    EXPECT_FALSE(player->isWeaponChanging);
    EXPECT_FALSE(Played("std_weapon_open"));
}

TEST_F(PlayerTest, AReloadRequestWaitsOutASwitch) {
    Ready();
    // A full magazine refuses a reload by itself, so some bullets must be missing for the switch
    // flag to be the deciding reason.
    gun->remainBulletCount[0] = 3;
    player->isWeaponChanging = true;
    player->ReloadBullet();
    EXPECT_FALSE(gun->isWeaponReload);
    player->isWeaponChanging = false;
    player->ReloadBullet();
    EXPECT_TRUE(gun->isWeaponReload);
}

TEST_F(PlayerTest, TheRecoilKickReachesTheCamera) {
    Ready();
    camera->Initialize();
    player->Bound(1, 2);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, 1.5f);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, -1.5f);
}

}  // namespace
}  // namespace game
