// The player of a battle: a fixed first-person viewpoint behind the barricade. It keeps the
// player's HP and death, decides whether a shot, a reload or a weapon switch may happen and hands
// it to the weapon system, lowers and raises the gun rig during a switch, and passes each shot's
// recoil kick to the look camera.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "foundation/data/game_enums.h"

namespace game {

class GunController;
class PlayerCameraController;

ENGINE_ENUM(PlayerActionState, Wait, Equip, FireReady, Zoom, FireZoomReady, Rmove, Reload, Size)

class PlayerController : public engine::Behaviour {
public:
    static constexpr float kSwitchLegSeconds = 0.3f;

    engine::Ptr<PlayerCameraController> playerCameraController;
    engine::Ptr<engine::Camera> playerCamera;
    engine::Ptr<GunController> gunController;
    engine::Ptr<engine::Transform> waitPosition;      // the gun rig lowered during a switch
    engine::Ptr<engine::Transform> equipPosition;     // the gun rig in hand
    engine::Ptr<engine::Transform> equipBouncePoint;  // only equipWeaponBounce uses it
    PlayerActionState playerState = PlayerActionState::Size;
    float currentHp = 0;
    bool isWeaponChanging = false;
    bool isStartEquipWeaponBounce = false;
    engine::Coroutine changeWeaponAnim;

    void Initialize();
    void OnGameStart();
    void OnShoot();
    void ReloadBullet();
    void ChangeWeapon();
    // `vert` swings the view sideways, `hori` tilts it up.
    void Bound(float vert, float hori);
    // A value of 100 or more sets the HP; a smaller one (damage is negative) adds to it.
    void UpdatePlayerHp(float value, ZombieType zombieType);
    engine::Co equipWeaponBounce();

    static void Describe(engine::TypeInfo<PlayerController>& t);

protected:
    void Start() override;

private:
    engine::Co ChangeWeaponAnim();
    // One leg of the switch: the rig moves from `from` to `to` over kSwitchLegSeconds.
    engine::Co MoveGunRig(engine::Ptr<engine::Transform> from, engine::Ptr<engine::Transform> to);
    void PlaceGunRigAt(const engine::Transform& pose);
};

}  // namespace game
