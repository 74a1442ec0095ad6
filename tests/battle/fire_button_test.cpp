// The fire button as a player works it: real touches on the HUD's fire button at the game's frame
// rate. The desktop's mouse and the keys of its key map arrive as touches too, so a tap is the
// same for all of them; what matters is whether another finger is already down.
#include <gtest/gtest.h>

#include <memory>

#include "battle/gun_controller.h"
#include "engine/ui/ui_driver.h"
#include "tests/battle/hub_world.h"

namespace game::testing {
namespace {

constexpr float kFrame = 1.0f / 35;
constexpr const char* kFireButton = "UI Root/BottomRightAnchor/FireButton";
constexpr const char* kLookStick = "UI Root/BottomLeftAnchor/LookStick";

// Rows of the game's weapon table, one of each kind.
constexpr int kM1911 = 0, kAk47 = 1, kMosinNagant = 2, kRemington870 = 3;

class FireButtonTest : public HubWorld {
protected:
    void SetUp() override {
        HubWorld::SetUp();
        driver_ = std::make_unique<engine::UiDriver>(backend(), [this](int frames) { Frames(frames); });
    }

    // A live battle with `weapon` in hand, its bolt or pump after loading done.
    void Arm(int weapon) {
        profile().currentWeapons = {weapon, weapon == kAk47 ? kM1911 : kAk47};
        StartBattle();
        Frames(90);
        ASSERT_FALSE(gun().isSniperBoltReload);
    }

    void Frames(int n) { Step(n, kFrame); }
    GunController& gun() { return *hub->playerController->gunController; }
    int Bullets() { return gun().remainBulletCount[gun().EquipSlot()]; }
    engine::UiDriver& ui() { return *driver_; }

private:
    std::unique_ptr<engine::UiDriver> driver_;
};

TEST_F(FireButtonTest, ATapFiresOnceWithEveryWeaponKind) {
    struct Weapon {
        const char* kind;
        int row;
    };
    const Weapon weapons[] = {{"pistol", kM1911}, {"sniper rifle", kMosinNagant}, {"shotgun", kRemington870},
                              {"assault rifle", kAk47}};
    struct Tap {
        const char* by;
        int touchId;
        bool lookStickHeld;
        bool inOneFrame;  // down and up within one frame's events, as a touchpad's tap comes
    };
    const Tap taps[] = {
        {"the mouse", 0, false, false},
        {"a finger", 1, false, false},
        {"a key of the key map", 1000, false, false},
        {"a finger while another holds the look stick", 1, true, false},
        {"a touchpad", 0, false, true},
    };
    for (const Weapon& weapon : weapons) {
        for (const Tap& tap : taps) {
            Arm(weapon.row);
            if (tap.lookStickHeld) {
                ASSERT_TRUE(ui().Press(kLookStick, 7));
            }
            Frames(2);
            const int before = Bullets();
            if (tap.inOneFrame) {
                ASSERT_TRUE(ui().Click(kFireButton, tap.touchId));
            } else {
                ASSERT_TRUE(ui().Press(kFireButton, tap.touchId));
                Frames(3);
                ASSERT_TRUE(ui().Release(kFireButton, tap.touchId));
            }
            Frames(20);
            EXPECT_EQ(before - Bullets(), 1) << weapon.kind << ", tapped with " << tap.by;
            if (tap.lookStickHeld) {
                ASSERT_TRUE(ui().Release(kLookStick, 7));
            }
            Frames(2);
            EXPECT_EQ(hub->playerController->playerState, PlayerActionState::Wait) << weapon.kind << ", " << tap.by;
        }
    }
}

TEST_F(FireButtonTest, AHeldPressFiresAnAutomaticWeaponAtOnceThenEveryFireSpeed) {
    Arm(kAk47);
    const float fireSpeed = gun().GetEquipWeaponData()->fireSpeed;
    for (int press = 0; press < 2; ++press) {
        const int before = Bullets();
        ASSERT_TRUE(ui().Press(kFireButton, 1));
        Frames(2);  // the frame that delivers the press, and the next one's fixed steps
        EXPECT_EQ(before - Bullets(), 1) << "press " << press << ": the first shot goes at once";

        const int held = 35;  // frames, one second
        Frames(held - 2);
        const float seconds = held * kFrame;
        const int shots = before - Bullets();
        // Fixed steps of 0.02 s round each gap up to the next step.
        EXPECT_GE(shots, 1 + static_cast<int>(seconds / (fireSpeed + 0.02f))) << "press " << press;
        EXPECT_LE(shots, 1 + static_cast<int>(seconds / fireSpeed)) << "press " << press;

        ASSERT_TRUE(ui().Release(kFireButton, 1));
        Frames(1);
        const int released = Bullets();
        Frames(20);
        EXPECT_EQ(Bullets(), released) << "press " << press << ": the release stops the fire";
    }
}

}  // namespace
}  // namespace game::testing
