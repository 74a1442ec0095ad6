/*
 * Exercises the gun controller's two weapon slots: loading, shots, reloads, bolt pulls and pumps,
 * switches and the refill of the holstered slot. A shot spends a bullet, and the last one starts a
 * reload; sniper rifles and shotguns add a bolt or pump phase, marked by isSniperBoltReload. These
 * phases run on game time, so the tests step to just before and just after an expected moment, and
 * a changed wait in the controller or the test weapons means working the steps out again.
 * GameManager holds the index of the slot in hand, disableWeaponIndex names the other, and the
 * hub's widgets mirror the counts.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_tweener.h"
#include "tests/battle/weapon_world.h"

namespace game {
namespace {

using testing::kNoWeapon;
using testing::kPistol;
using testing::kRifle;
using testing::kShotgun;
using testing::kSniper;

// Loads the battle but leaves the weapons to each test, since the slots differ. Calling
// LoadWeapons again within a test starts over with new weapons in the same battle.
class WeaponSystemTest : public testing::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        LoadBattle(Wall(50));
    }
};

TEST_F(WeaponSystemTest, LoadsBothSlotsWithTheOneInHandShownAndTheOtherWarmedUpThenHidden) {
    // Fills the profile and calls Initialize directly, so the state can be examined before any
    // time has passed.
    Common::mainUserInfo->currentWeapons = {kRifle, kSniper};
    player->Initialize();
    ASSERT_NE(gun->gunObject[0], nullptr);
    ASSERT_NE(gun->gunObject[1], nullptr);
    EXPECT_EQ(gun->gunObject[0]->name(), "TestRifle(Clone)");
    EXPECT_EQ(gun->gunObject[0]->transform().parent(), &gun->riflePoint->transform());
    EXPECT_TRUE(gun->gunObject[0]->activeSelf());
    EXPECT_TRUE(Plays(0, "Idle"));
    // The holstered model shows once, off to the side, then goes away.
    EXPECT_TRUE(gun->gunObject[1]->activeSelf());
    EXPECT_EQ(gun->gunObject[1]->transform().localPosition(), engine::Vector3(1, 1, 1));
    StepFor(0.12f);
    EXPECT_FALSE(gun->gunObject[1]->activeSelf());
    // Back at the origin of its mount, so that a later switch shows the model in its proper place.
    EXPECT_EQ(gun->gunObject[1]->transform().localPosition(), engine::Vector3::zero());

    EXPECT_EQ(gun->equipGunType, GunType::Assault);
    EXPECT_EQ(gun->remainBulletCount[0], 30);
    EXPECT_EQ(gun->remainBulletCount[1], 5);
    EXPECT_EQ(gun->disableWeaponIndex, 1);
    EXPECT_EQ(gun->muzzleEffectController.get(), gun->gunObject[0]->GetComponent<engine::MuzzleFlash>());
    EXPECT_EQ(hub->aimPointSR->transform().Find("Mark")->localScale(), engine::Vector3(1.2f, 1.2f, 1));
    EXPECT_EQ(engine::UiDriver::LabelText("UI Root/Weapon_1/IconGroup/RemainBullet/RemainBulletLabel"), "5");
}

TEST_F(WeaponSystemTest, StartingWithTheSecondSlotInHandHolstersTheFirst) {
    // The third argument is the slot in hand; the holstered index has to be the other one.
    LoadWeapons(kRifle, kSniper, 1);
    EXPECT_EQ(gun->disableWeaponIndex, 0);
    EXPECT_EQ(gun->equipGunType, GunType::Sniper);
    EXPECT_FALSE(gun->gunObject[0]->activeSelf());
    EXPECT_TRUE(gun->gunObject[1]->activeSelf());
}

TEST_F(WeaponSystemTest, TheMiniGameCarriesTheDataFilesWeaponsWhateverTheProfileEquips) {
    // Must be set before the weapons are loaded, because the mode decides there which list is
    // used: the profile's rifle and sniper give way to a pistol and a shotgun.
    GameManager::Instance()->gamePlayMode = GamePlayMode::Mini;
    LoadWeapons(kRifle, kSniper);
    EXPECT_EQ(gun->userCurrentWeapon[0]->prefName, "TestPistol");
    EXPECT_EQ(gun->userCurrentWeapon[1]->prefName, "TestShotgun");
    EXPECT_EQ(gun->equipGunType, GunType::Pistol);
}

TEST_F(WeaponSystemTest, AnEmptySlotGetsNoModelAndIsSkippedByEveryOperation) {
    LoadWeapons(kNoWeapon, kRifle, 0);
    EXPECT_EQ(gun->gunObject[0], nullptr);
    EXPECT_EQ(gun->remainBulletCount[0], 0);
    EXPECT_EQ(gun->GetEquipWeaponData(), nullptr);
    // Input is made live so that the calls below are turned away by the empty slot and not by a
    // battle that has not started.
    hub->isGameStart = true;
    gun->OnShoot();
    gun->ReloadBullet();
    gun->ResetRemainBulletCountBonusMagazine();
    player->playerState = PlayerActionState::FireReady;
    player->OnShoot();
    StepFor(1.0f);
    EXPECT_EQ(gun->remainBulletCount[0], 0);
    EXPECT_FALSE(gun->isWeaponReload);

    // With the slot in hand empty, a switch still brings the loaded weapon up.
    gun->ChangeWeapon();
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 0);
    LoadWeapons(kRifle, kNoWeapon, 0);
    // Asked through the player this time, who turns the request down before the index moves.
    player->ChangeWeapon();
    EXPECT_FALSE(player->isWeaponChanging);
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 0);
}

TEST_F(WeaponSystemTest, AShotPlaysTheClipFlashesSpendsABulletAndSounds) {
    LoadWeapons(kRifle, kSniper);
    gun->OnShoot();
    EXPECT_EQ(gun->remainBulletCount[0], 29);
    EXPECT_TRUE(Plays(0, "Shoot"));
    EXPECT_FLOAT_EQ(AnimationOf(0)["Shoot"].speed, 6.0f);  // automatic weapons snap the clip through
    EXPECT_TRUE(gun->muzzleEffectController->isShowing());
    EXPECT_TRUE(Played("t_TestRifle_shoot"));
    EXPECT_EQ(engine::UiDriver::LabelText("UI Root/Weapon_0/IconGroup/RemainBullet/RemainBulletLabel"), "29");
    EXPECT_EQ(engine::UiDriver::LabelText("UI Root/Weapon_0/IconGroup/RemainBullet/TotalBulletLabel"), "30");
    EXPECT_NEAR(hub->gunRemainBulletGage[0]->fillAmount(), 29.0f / 30.0f, 1e-5);
    // The vibrate setting has not been turned on in this test.
    EXPECT_TRUE(platform::Current().Device().Vibrations().empty());
    Step(2);
    EXPECT_FALSE(gun->muzzleEffectController->isShowing());
    // At speed 6 the shot clip is over well within this time, and the model falls back to its idle
    // clip.
    StepFor(0.3f);
    EXPECT_TRUE(Plays(0, "Idle"));
}

TEST_F(WeaponSystemTest, TheVibrateSettingShakesTheDeviceOnEachShot) {
    Prefs::SetBoolean(PrefsKeys::Vibrate, true);
    LoadWeapons(kRifle, kSniper);
    gun->OnShoot();
    EXPECT_EQ(platform::Current().Device().Vibrations(), std::vector<int>{100});
}

TEST_F(WeaponSystemTest, TheInfiniteMagazineNeverSpendsAndNeverReloads) {
    LoadWeapons(kPistol, kSniper);
    GameManager::Instance()->isGetInfinitiMagazine = true;
    // One bullet is the telling case: without the bonus the first shot would empty the magazine
    // and start a reload.
    gun->remainBulletCount[0] = 1;
    for (int i = 0; i < 3; ++i) {
        gun->OnShoot();
        StepFor(0.4f);
    }
    EXPECT_EQ(gun->remainBulletCount[0], 1);
    EXPECT_FALSE(gun->isWeaponReload);
}

TEST_F(WeaponSystemTest, TheLastBulletStartsTheReloadAtOnce) {
    LoadWeapons(kPistol, kSniper);
    gun->remainBulletCount[0] = 1;
    gun->OnShoot();
    EXPECT_EQ(gun->remainBulletCount[0], 0);
    EXPECT_TRUE(gun->isWeaponReload);
    // Pre-wait 0.3 s, then one wait of reloadSpeed (1.2 s) with the magazine clip.
    StepFor(0.36f);
    EXPECT_TRUE(Plays(0, "Magazine"));
    EXPECT_EQ(ReloadChannelClip(), "t_TestPistol_reload");
    StepFor(1.1f);
    // 0.36 + 1.1 = 1.46 s, just short of the 0.3 + 1.2 = 1.5 s the reload takes; the next step
    // reaches 1.6 s. The bullets arrive only at the end, which is why the count is still 0 here.
    EXPECT_TRUE(gun->isWeaponReload);
    EXPECT_EQ(gun->remainBulletCount[0], 0);
    StepFor(0.14f);
    EXPECT_FALSE(gun->isWeaponReload);
    EXPECT_EQ(gun->remainBulletCount[0], 8);
    EXPECT_TRUE(Plays(0, "Idle"));
}

TEST_F(WeaponSystemTest, AnEmptyMagazineNeverFires) {
    const struct {
        const char* what;
        int inHand;
        int other;
        // Adds a switch away and back while the bolt sequence of a first shot is still under way.
        bool switchDuringTheBolt;
    } cases[] = {{"a rifle at rest", kRifle, kSniper, false},
                 {"a pistol at rest", kPistol, kRifle, false},
                 {"a sniper rifle switched away and back during its bolt pull", kSniper, kRifle, true}};
    for (const auto& c : cases) {
        LoadWeapons(c.inHand, c.other);
        // Lets the bolt pull that follows loading a sniper rifle finish; otherwise it would refuse
        // the first shot.
        StepFor(2.0f);
        if (c.switchDuringTheBolt) {
            gun->OnShoot();
            ASSERT_TRUE(gun->isSniperBoltReload) << c.what;
            // The bolt clip starts half a second after the shot, so this switch cuts in before it.
            // The one-second waits that follow let each switch run to its end.
            StepFor(0.2f);
            gun->ChangeWeapon();
            StepFor(1.0f);
            gun->ChangeWeapon();
            StepFor(1.0f);
            ASSERT_EQ(gun->EquipSlot(), 0) << c.what;
        }
        // Nothing else stands in the way of a shot: only the empty magazine may refuse it.
        gun->remainBulletCount[0] = 0;
        gun->isWeaponReload = gun->isSniperBoltReload = false;
        // In the sniper case the earlier shot has already logged the sound that must be absent
        // below.
        ClearSoundLog();
        gun->OnShoot();
        EXPECT_EQ(gun->remainBulletCount[0], 0) << c.what;
        EXPECT_FALSE(Played(gun->GetEquipWeaponData()->shotSoundName)) << c.what;
    }
}

TEST_F(WeaponSystemTest, ASniperShotWithinHalfASecondOfTheLastDoesNothing) {
    LoadWeapons(kSniper, kRifle);
    StepFor(0.6f);  // the bolt of the load
    gun->OnShoot();
    ASSERT_EQ(gun->remainBulletCount[0], 4);
    gun->isSniperBoltReload = false;  // only the time gap is left to refuse it
    ClearSoundLog();
    // A shot clip that is still playing refuses a shot too, so it has to be out of the way.
    AnimationOf(0).Stop();
    StepFor(0.3f);
    // Cleared again because the first shot's bolt sequence is still in progress and must not be
    // what refuses this one. That leaves the gap of 0.3 s, under the required 0.5 s.
    gun->isSniperBoltReload = false;
    gun->OnShoot();
    EXPECT_EQ(gun->remainBulletCount[0], 4);
    EXPECT_FALSE(Played("t_TestSniper_shoot"));
    EXPECT_FALSE(Plays(0, "Shoot"));
}

TEST_F(WeaponSystemTest, ASniperShotPullsTheBoltWithItsSoundAfterHalfASecond) {
    LoadWeapons(kSniper, kRifle);
    StepFor(2.0f);
    ASSERT_FALSE(gun->isSniperBoltReload);
    gun->OnShoot();
    EXPECT_TRUE(gun->isSniperBoltReload);
    // The bolt flag goes up with the shot, but the clip waits until 0.5 s: 0.46 s is just before
    // that, 0.56 s just after.
    StepFor(0.46f);
    EXPECT_FALSE(Plays(0, "Reload"));
    StepFor(0.1f);
    EXPECT_TRUE(Plays(0, "Reload"));
    EXPECT_FLOAT_EQ(AnimationOf(0)["Reload"].speed, 1.2f);
    // slidBackWaitTime 0.5 s, then the slide sound and 0.8 s more.
    StepFor(0.5f);
    // 1.06 s after the shot, past the 0.5 s delay and the 0.5 s slide wait.
    EXPECT_EQ(ReloadChannelClip(), "t_TestSniper_slide");
    StepFor(0.7f);
    // 1.76 s after the shot. The whole sequence takes 0.5 + 0.5 + 0.8 = 1.8 s, so the next step,
    // to 1.88 s, sees it finished.
    EXPECT_TRUE(gun->isSniperBoltReload);
    StepFor(0.12f);
    EXPECT_FALSE(gun->isSniperBoltReload);
    EXPECT_TRUE(Plays(0, "Idle"));
}

TEST_F(WeaponSystemTest, AnEmptiedSniperReloadsFirstAndPullsTheBoltSilentlyAfter) {
    LoadWeapons(kSniper, kRifle);
    StepFor(2.0f);
    gun->remainBulletCount[0] = 1;
    gun->OnShoot();
    EXPECT_TRUE(gun->isWeaponReload);
    // The bolt has to wait for the reload, so only one of the two flags is up at a time.
    EXPECT_FALSE(gun->isSniperBoltReload);
    StepFor(0.5f + 2.0f + 0.05f);  // pre-wait, then reloadSpeed
    EXPECT_EQ(gun->remainBulletCount[0], 5);
    EXPECT_FALSE(gun->isWeaponReload);
    // After a reload the pull starts without the half-second delay that follows a shot, so it
    // needs only 0.5 + 0.8 = 1.3 s.
    EXPECT_TRUE(gun->isSniperBoltReload);
    EXPECT_TRUE(Plays(0, "Reload"));
    // Only sounds made during the pull itself should count.
    ClearSoundLog();
    StepFor(0.5f + 0.8f + 0.1f);
    EXPECT_FALSE(gun->isSniperBoltReload);
    EXPECT_FALSE(Played("t_TestSniper_slide"));
}

TEST_F(WeaponSystemTest, AReloadIsRefusedWithAFullMagazineOrWhileTheBoltRuns) {
    LoadWeapons(kRifle, kSniper);
    gun->ReloadBullet();
    EXPECT_FALSE(gun->isWeaponReload);
    LoadWeapons(kSniper, kRifle);
    StepFor(2.0f);
    // Leaves 4 of 5 bullets, so the magazine is no longer full and the running bolt is the only
    // reason to refuse.
    gun->OnShoot();
    ASSERT_TRUE(gun->isSniperBoltReload);
    gun->ReloadBullet();
    EXPECT_FALSE(gun->isWeaponReload);
}

TEST_F(WeaponSystemTest, AShotgunReloadLoadsOneShellPerStepThenPumps) {
    LoadWeapons(kShotgun, kRifle);
    // The pump after loading has to end first, since a reload is refused while it runs.
    StepFor(1.0f);
    gun->remainBulletCount[0] = 2;
    gun->ReloadBullet();
    // 0.5 s pre-wait with the magazine clip blended in, then a shell every 0.5 s: 3, 4, 5, 6.
    StepFor(0.45f);
    EXPECT_EQ(gun->remainBulletCount[0], 2);
    StepFor(0.1f);
    EXPECT_TRUE(gun->isShotGunReload);
    EXPECT_EQ(gun->remainBulletCount[0], 3);
    StepFor(1.55f);
    // 2.1 s in: the shells went in at 0.5, 1.0, 1.5 and 2.0 s, taking the count from 2 to 6.
    EXPECT_EQ(gun->remainBulletCount[0], 6);
    EXPECT_TRUE(gun->isWeaponReload);
    // After the last shell (at 2 s): 0.5 s of its step, 0.3 s with the pump blended in, then the pump.
    StepFor(0.6f);
    // 2.7 s in, while the reload ends at 2.0 + 0.5 + 0.3 = 2.8 s; the next step reaches 2.85 s.
    EXPECT_TRUE(gun->isWeaponReload);
    StepFor(0.15f);
    EXPECT_FALSE(gun->isWeaponReload);
    EXPECT_FALSE(gun->isShotGunReload);
    // The pump shares the sniper bolt's flag, so whatever a bolt pull blocks, a pump blocks as
    // well.
    EXPECT_TRUE(gun->isSniperBoltReload);
    EXPECT_EQ(ReloadChannelClip(), "t_TestShotgun_slide");
    StepFor(0.45f);
    EXPECT_FALSE(gun->isSniperBoltReload);
}

TEST_F(WeaponSystemTest, SwitchingDuringTheShellLoopKeepsTheShellsLoaded) {
    LoadWeapons(kShotgun, kRifle);
    StepFor(1.0f);
    gun->remainBulletCount[0] = 2;
    gun->ReloadBullet();
    StepFor(1.1f);  // two shells in
    ASSERT_EQ(gun->remainBulletCount[0], 4);
    gun->ChangeWeapon();
    // The reload ends with the call itself, before any step.
    EXPECT_FALSE(gun->isWeaponReload);
    // Long enough for the remaining shells if the loop were still going. Input is not live here,
    // so the holstered refill can't add any either.
    StepFor(2.0f);
    EXPECT_EQ(gun->remainBulletCount[0], 4);
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 1);
}

TEST_F(WeaponSystemTest, InterruptingAShotgunReloadPumpsAndKeepsTheShells) {
    LoadWeapons(kShotgun, kRifle);
    StepFor(1.0f);
    gun->remainBulletCount[0] = 2;
    gun->ReloadBullet();
    StepFor(0.6f);
    ASSERT_EQ(gun->remainBulletCount[0], 3);
    // The interruption is a coroutine and needs a host to run it. Its first part runs inside
    // StartCoroutine, so the flags below are already set without a step.
    hub->StartCoroutine(gun->StopShotGunReload());
    EXPECT_TRUE(gun->isWeaponChange);
    EXPECT_TRUE(gun->isSniperBoltReload);
    EXPECT_FALSE(gun->isWeaponReload);
    EXPECT_EQ(SlotColour(0, "IconGroup/Icon"), VxUtil::ColorPercentFromBinary(255, 255, 255, 200));
    // The change flag drops before the pump is done: by 0.75 s the clip is playing, and by 1.25 s
    // the bolt flag is down too.
    StepFor(0.75f);
    EXPECT_FALSE(gun->isWeaponChange);
    EXPECT_TRUE(Plays(0, "Reload"));
    StepFor(0.5f);
    EXPECT_FALSE(gun->isSniperBoltReload);
    EXPECT_EQ(gun->remainBulletCount[0], 3);
}

TEST_F(WeaponSystemTest, TheHolsteredSlotRefillsUpToItsMagazineAndRestoresItsWidget) {
    LoadWeapons(kSniper, kRifle);
    hub->isGameStart = true;
    gun->remainBulletCount[1] = 28;
    // Makes the refill due on the very next frame.
    gun->disableWeaponReloadTime = 0;
    // A colour the slot does not normally have, so the check below can tell that filling the
    // magazine restored the widget.
    SlotChild(1, "IconGroup/Icon")->GetComponent<engine::UIWidget>()->SetColor(engine::Color::red());
    Step();
    EXPECT_EQ(gun->remainBulletCount[1], 30);  // 28 + 5, clamped
    // The timer is set again even though the magazine is now full.
    EXPECT_FLOAT_EQ(gun->disableWeaponReloadTime, 1.5f);
    EXPECT_EQ(SlotColour(1, "IconGroup/Icon"), engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(SlotColour(1, "IconGroup/Gage"), VxUtil::ColorPercentFromBinary(0x13, 0xFF, 0x00, 0xC8));
    EXPECT_EQ(SlotColour(1, "IconGroup/RemainBullet/Slash"), VxUtil::ColorPercentFromBinary(0x00, 0xFF, 0x02, 0xFF));
    // A full holstered slot does not run its timer.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(gun->disableWeaponReloadTime, 1.5f);
}

TEST_F(WeaponSystemTest, TheHolsteredRefillWaitsForLiveInputAndItsTimer) {
    LoadWeapons(kSniper, kRifle);
    gun->remainBulletCount[1] = 10;
    gun->disableWeaponReloadTime = 1.5f;
    StepFor(2.0f);
    EXPECT_EQ(gun->remainBulletCount[1], 10);  // input not live
    // The 2 s before this would have covered the 1.5 s timer, so the refill was held back by the
    // input flag, and the timer did not count down meanwhile.
    hub->isGameStart = true;
    StepFor(1.4f);
    // 1.4 s of live input is just short of 1.5 s. At 1.6 s the first 5 bullets are in, and at 3.1
    // s, past the second due time of 3.0 s, 5 more.
    EXPECT_EQ(gun->remainBulletCount[1], 10);
    StepFor(0.2f);
    EXPECT_EQ(gun->remainBulletCount[1], 15);
    StepFor(1.5f);
    EXPECT_EQ(gun->remainBulletCount[1], 20);
}

TEST_F(WeaponSystemTest, ASwitchRestartsTheRefillTimerFromTheNewlyHolsteredWeapon) {
    LoadWeapons(kRifle, kSniper);
    StepFor(1.0f);
    // Index, models, gun type and muzzle flash change within this call; only isWeaponChange
    // outlasts it, for about half a second.
    gun->ChangeWeapon();
    EXPECT_EQ(GameManager::Instance()->gameEquipGunIndex, 1);
    EXPECT_EQ(gun->disableWeaponIndex, 0);
    EXPECT_FLOAT_EQ(gun->disableWeaponReloadTime, 1.5f);
    EXPECT_EQ(gun->equipGunType, GunType::Sniper);
    EXPECT_TRUE(gun->gunObject[1]->activeSelf());
    EXPECT_FALSE(gun->gunObject[0]->activeSelf());
    // The flash has to follow the model in hand, or shots would light up on the hidden one.
    EXPECT_EQ(gun->muzzleEffectController.get(), gun->gunObject[1]->GetComponent<engine::MuzzleFlash>());
    EXPECT_TRUE(gun->isWeaponChange);
    StepFor(0.46f);
    EXPECT_TRUE(gun->isWeaponChange);
    StepFor(0.06f);
    EXPECT_FALSE(gun->isWeaponChange);
}

TEST_F(WeaponSystemTest, SwitchingToAnEmptyMagazineReloadsAtOnce) {
    LoadWeapons(kRifle, kPistol);
    gun->remainBulletCount[1] = 0;
    gun->ChangeWeapon();
    // The reload takes the place of the usual change delay, so this flag is already down.
    EXPECT_FALSE(gun->isWeaponChange);
    EXPECT_TRUE(gun->isWeaponReload);
}

TEST_F(WeaponSystemTest, SwitchingShowsTheInfiniteMagazineSignOnTheNewSlotOnly) {
    LoadWeapons(kRifle, kPistol);
    GameManager::Instance()->isGetInfinitiMagazine = true;
    // Shown by hand on the first slot, so that the switch has a sign to move.
    hub->infinitiMagazine[0]->SetActive(true);
    gun->ChangeWeapon();
    EXPECT_FALSE(hub->infinitiMagazine[0]->activeSelf());
    EXPECT_TRUE(hub->infinitiMagazine[1]->activeSelf());
}

TEST_F(WeaponSystemTest, TheFirstSwitchClearsTheWeaponChangeTutorial) {
    Common::mainUserInfo->isClearWeaponChangeTuto = false;
    LoadWeapons(kRifle, kPistol);
    gun->ChangeWeapon();
    // The tutorial counts as cleared only about half a second after the switch: not yet at 0.4 s,
    // but by 0.6 s.
    StepFor(0.4f);
    EXPECT_FALSE(Common::mainUserInfo->isClearWeaponChangeTuto);
    StepFor(0.2f);
    EXPECT_TRUE(Common::mainUserInfo->isClearWeaponChangeTuto);
}

TEST_F(WeaponSystemTest, MagazineResetsFillBothSlotsAndTheBonusOneShowsThem) {
    LoadWeapons(kRifle, kPistol);
    gun->remainBulletCount = {3, 4};
    // Puts a stale 4 on the label, so it shows which of the two resets redraws the widget.
    hub->UpdateWeaponBulletCount(1, 4, 8);
    gun->ResetRemainBulletCount();
    EXPECT_EQ(gun->remainBulletCount[0], 30);
    EXPECT_EQ(gun->remainBulletCount[1], 8);
    // The magazine already holds 8, but the plain reset leaves the label alone.
    EXPECT_EQ(engine::UiDriver::LabelText("UI Root/Weapon_1/IconGroup/RemainBullet/RemainBulletLabel"), "4");
    gun->ResetRemainBulletCountBonusMagazine();
    EXPECT_EQ(engine::UiDriver::LabelText("UI Root/Weapon_1/IconGroup/RemainBullet/RemainBulletLabel"), "8");
}

// The bonus magazine fills the slot in the middle of its reload and cancels the reload: the
// slot's reload blink must end with it, not go on over a full, endless magazine.
TEST_F(WeaponSystemTest, ABonusMagazineDuringAReloadEndsTheSlotsReloadBlink) {
    LoadWeapons(kRifle, kPistol);
    gun->remainBulletCount[0] = 10;
    gun->ReloadBullet();
    StepFor(0.4f);
    auto* blink = SlotChild(0, "IconGroup")->GetComponent<engine::UITweener>();
    // Makes sure the blink is running, or finding it disabled later would mean nothing.
    ASSERT_TRUE(blink->enabled());
    // The bonus reaches the gun through the score: this zombie kind makes the hub fill the
    // magazine and end the reload.
    hub->UpdateScore(10, false, ZombieType::Zombie_Bonus_Magazine, false);
    EXPECT_FALSE(gun->isWeaponReload);
    EXPECT_EQ(gun->remainBulletCount[0], 30);
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(SlotColour(0, "IconGroup/Icon"), engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(SlotColour(0, "IconGroup/GageBG"), engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(WeaponSystemTest, StoppingAReloadKeepsTheCountAndGoesBackToIdle) {
    LoadWeapons(kRifle, kPistol);
    gun->remainBulletCount[0] = 10;
    gun->ReloadBullet();
    StepFor(0.5f);
    gun->StopReloadWeapon();
    EXPECT_FALSE(gun->isWeaponReload);
    // Goes on past the stop to show that no leftover part of the reload fills the magazine later.
    StepFor(1.5f);
    EXPECT_EQ(gun->remainBulletCount[0], 10);
    EXPECT_TRUE(Plays(0, "Idle"));
}

}  // namespace
}  // namespace game
