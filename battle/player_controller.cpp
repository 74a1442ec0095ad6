/*
 * Keeps the player's HP and gates the weapon actions: OnShoot, ReloadBullet and ChangeWeapon test
 * the player's and the gun's state, then hand over to GunController. All three respect
 * isWeaponChanging, which stays set through the whole switch coroutine. HP changes go through
 * UpdatePlayerHp, which updates the HUD, sends the hit in Multi mode and ends the game at zero.
 * playerState is written by OnGameStart and by the look camera's press and release.
 */
#include "battle/player_controller.h"

#include <algorithm>

#include "battle/gun_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/stage_controller.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"

namespace game {

namespace {

constexpr float kSetHpThreshold = 100;

// Bonus zombies heal the player; every other HP change shows the damage flash.
bool IsBonusZombie(ZombieType type) {
    return type == ZombieType::Zombie_Bonus_Gold || type == ZombieType::Zombie_Bonus_Magazine ||
           type == ZombieType::Zombie_Bonus_HP;
}

// The profile's currentHP serves as the ceiling for HP here; it is 0 when no profile is loaded.
float ProfileMaxHp() { return Common::mainUserInfo ? static_cast<float>(Common::mainUserInfo->currentHP) : 0.0f; }

}  // namespace

void PlayerController::Describe(engine::TypeInfo<PlayerController>& t) {
    t.Field("playerCameraController", &PlayerController::playerCameraController)
        .Field("playerCamera", &PlayerController::playerCamera)
        .Field("gunController", &PlayerController::gunController)
        .Field("waitPosition", &PlayerController::waitPosition)
        .Field("equipPosition", &PlayerController::equipPosition)
        .Field("equipBouncePoint", &PlayerController::equipBouncePoint)
        .Method("Initialize", &PlayerController::Initialize)
        .Method("OnGameStart", &PlayerController::OnGameStart)
        .Method("OnShoot", &PlayerController::OnShoot)
        .Method("ReloadBullet", &PlayerController::ReloadBullet)
        .Method("ChangeWeapon", &PlayerController::ChangeWeapon);
}

void PlayerController::Start() {
    if (const auto& profile = Common::mainUserInfo; profile && playerCameraController) {
        // A saved speed of 0 counts as not set yet: the camera's own m_TurnSpeed is then written
        // to the profile.
        if (profile->cameraSpeed != 0) {
            playerCameraController->m_TurnSpeed = profile->cameraSpeed;
        } else {
            profile->cameraSpeed = playerCameraController->m_TurnSpeed;
            profile->SaveData();
        }
    }
    if (gunController && equipPosition) {
        engine::Transform& rig = gunController->transform();
        rig.SetPositionAndRotation(equipPosition->position(), equipPosition->rotation());
        rig.SetLocalScale(equipPosition->localScale());
    }
}

void PlayerController::Initialize() {
    currentHp = ProfileMaxHp();
    if (gunController) gunController->Initialize();
}

void PlayerController::OnGameStart() {
    currentHp = ProfileMaxHp();
    if (playerCameraController) playerCameraController->Initialize();
    playerState = PlayerActionState::Wait;
}

void PlayerController::OnShoot() {
    if (!gunController) return;
    const GunController& gun = *gunController;
    const bool shotGun = gun.equipGunType == GunType::ShotGun;
    // Pressing fire never interrupts a shotgun reload.
    if (shotGun && (gun.isWeaponReload || gun.isWeaponChange)) return;
    // Releasing the screen puts playerState back to Wait, so no shot leaves until the next press.
    if (playerState == PlayerActionState::Wait) return;
    if (isWeaponChanging) return;
    if (!shotGun && gun.isWeaponReload) return;
    if (gun.IsReloadingAnimation() || gun.IsMagazineAnimation() || gun.IsShotAnimation()) return;
    if (gun.isSniperBoltReload) return;
    gunController->OnShoot();
}

void PlayerController::ReloadBullet() {
    if (!isWeaponChanging && gunController) gunController->ReloadBullet();
}

void PlayerController::ChangeWeapon() {
    if (isWeaponChanging || !gunController) return;
    // Slots are 0 and 1, so 1 minus the equipped one is the other; if it is empty, the switch is
    // refused before the rig moves.
    if (!gunController->HasWeapon(1 - gunController->EquipSlot())) return;
    StopCoroutine(changeWeaponAnim);
    // Set before the coroutine starts, so a second switch, a shot or a reload is refused during
    // the 0.6 seconds of both legs.
    isWeaponChanging = true;
    changeWeaponAnim = StartCoroutine(ChangeWeaponAnim());
}

// Down to the wait pose, swap the weapons, and back up.
engine::Co PlayerController::ChangeWeaponAnim() {
    SoundManager::Instance()->PlaySFX("std_weapon_open");
    co_await MoveGunRig(equipPosition, waitPosition);
    if (gunController) gunController->ChangeWeapon();
    co_await MoveGunRig(waitPosition, equipPosition);
    changeWeaponAnim = {};
    isWeaponChanging = false;
}

engine::Co PlayerController::MoveGunRig(engine::Ptr<engine::Transform> from, engine::Ptr<engine::Transform> to) {
    float t = 0;
    while (t < 1) {
        // At 0.12 seconds a frame t goes 0.4, 0.8, 1.2; the clamp turns the last into 1, so the
        // rig ends exactly on `to`. Time passes even when a pointer is empty, so the switch still
        // finishes.
        t += engine::Time::deltaTime() / kSwitchLegSeconds;
        if (gunController && from && to) {
            const float k = std::clamp(t, 0.0f, 1.0f);
            gunController->transform().SetPositionAndRotation(
                engine::Vector3::Lerp(from->position(), to->position(), k),
                engine::Quaternion::Slerp(from->rotation(), to->rotation(), k));
        }
        co_await engine::NextFrame();
    }
}

void PlayerController::Bound(float vert, float hori) {
    if (playerCameraController) playerCameraController->HandleCameraBound(vert, hori);
}

void PlayerController::UpdatePlayerHp(float value, ZombieType zombieType) {
    const float maxHp = ProfileMaxHp();
    // With a ceiling of 150 and 80 HP, -30 leaves 50, 90 adds up to 170 and is cut to 150, and 100
    // sets 100. There is no lower cut, so a hit can take it below 0.
    currentHp = value >= kSetHpThreshold ? value : currentHp + value;
    if (currentHp > maxHp) currentHp = maxHp;

    InGameController* hub = Common::InGameController();
    // Zero and negative values count as damage whatever the type, and so does a gain from a type
    // that is no bonus.
    const bool isDamage = !(value > 0 && IsBonusZombie(zombieType));
    if (hub) hub->UpdateHp(currentHp, false, isDamage);
    if (hub && GameManager::Instance()->gamePlayMode == GamePlayMode::Multi) {
        // A value equal to the full HP is sent as a damage of 0 along with the maximum.
        if (value == maxHp)
            hub->SendPlayerHit(0, static_cast<int>(maxHp));
        else
            hub->SendPlayerHit(static_cast<int>(value), static_cast<int>(currentHp));
    }
    if (hub && zombieType == ZombieType::Zombie_InkBlood) StartCoroutine(hub->ShowUIZombieBlood());
    if (currentHp <= 0 && hub) {
        hub->GameOver();
        if (hub->stageController) hub->stageController->DestroyBarricade();
    }
}

void PlayerController::PlaceGunRigAt(const engine::Transform& pose) {
    if (gunController) gunController->transform().SetPositionAndRotation(pose.position(), pose.rotation());
}

engine::Co PlayerController::equipWeaponBounce() {
    if (isStartEquipWeaponBounce || !equipBouncePoint || !equipPosition) co_return;
    PlaceGunRigAt(*equipBouncePoint);
    co_await engine::WaitForSeconds(0.02f);
    // Tested a second time because the object may be gone after the wait.
    if (equipPosition) PlaceGunRigAt(*equipPosition);
}

}  // namespace game
