// The player's two-slot weapon system: it sits on the gun rig under the first-person camera and
// is driven by PlayerController, which gates every shot, reload and switch. It loads the two
// weapons of the game, keeps one magazine per slot, plays the models' clips, fires one shot at a
// time (the ray tests are in gun_controller_hit_check.cpp), runs the reload, bolt and pump
// sequences per gun type, switches slots, refills the holstered slot in the background and
// writes the slot widgets of the HUD through the battle hub.
#pragma once

#include <array>
#include <optional>

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/muzzle_flash.h"
#include "foundation/data/game_enums.h"
#include "foundation/data/weapon_data.h"

namespace game {

class PlayerController;

class GunController : public engine::Behaviour {
public:
    static constexpr int kSlotCount = 2;

    float lastShootTime = 0;  // scaled game clock at the last shot
    std::array<engine::Ptr<engine::GameObject>, kSlotCount> gunObject;  // null for an empty slot
    engine::Ptr<engine::Camera> playerCamera;  // the ray origin of every shot
    engine::Ptr<PlayerController> player;
    GunType equipGunType = GunType::Size;  // Size until the first load
    engine::Ptr<engine::GameObject> shotPoint;   // moved to the ray origin; its forward is the ray
    engine::Ptr<engine::GameObject> riflePoint;  // parent of the weapon models
    // Copies of the slots' weapon rows; empty for an empty slot.
    std::array<std::optional<WeaponData>, kSlotCount> userCurrentWeapon;
    bool isWeaponReload = false;
    bool isSniperBoltReload = false;
    engine::Ptr<engine::MuzzleFlash> muzzleEffectController;
    std::array<int, kSlotCount> remainBulletCount{};
    bool isShotGunReload = false;
    bool isWeaponChange = false;
    int disableWeaponIndex = 0;  // the holstered slot
    float disableWeaponReloadTime = 0;
    engine::Coroutine weaponReloadCoroutine;
    engine::Coroutine weaponReloadCoroutineSniper;
    engine::Coroutine boltReload;

    void Initialize();
    void OnShoot();
    void ReloadBullet();
    void StopReloadWeapon();
    // Interrupts a shotgun reload and pumps; the caller runs the sequence.
    engine::Co StopShotGunReload();
    void ChangeWeapon();
    void ResetRemainBulletCount();
    void ResetRemainBulletCountBonusMagazine();
    // The weapon row in hand; null before the load or for an empty slot.
    const WeaponData* GetEquipWeaponData() const;
    bool IsReloadingAnimation() const;
    bool IsMagazineAnimation() const;
    bool IsShotAnimation() const;
    void GunIdleAnimPlay(int itemNum);
    void GunAnimAllStop();
    void HitCheck();
    void ShotGunHitCheck();
    void DebugWeaponReset();
    void ReloadReset();
    engine::Co UpRotate();

    // The slot in hand (GameManager's gameEquipGunIndex).
    int EquipSlot() const;
    bool HasWeapon(int slot) const { return slot >= 0 && slot < kSlotCount && userCurrentWeapon[slot].has_value(); }

    static void Describe(engine::TypeInfo<GunController>& t);

protected:
    void Update() override;

private:
    engine::Co SniperBoltReload(bool isWeaponReload, bool isShotGunReload, int itemNum);
    engine::Co WeaponReload();
    engine::Co WarmUpHolstered(engine::Ptr<engine::GameObject> model);
    engine::Co IdleAfterShot();
    engine::Co ChangeWeaponEnd();

    void LoadSlots(bool warmUpHolstered);
    engine::GameObject* CreateModel(const WeaponData& weapon);
    engine::Animation* AnimationOf(int slot) const;
    engine::Animation* AnimationInHand() const { return AnimationOf(EquipSlot()); }
    bool AnyModelPlays(std::string_view clipName) const;
    void RewindAndPose(engine::Animation& anim, std::string_view clipName);
    void PlayClip(std::string_view clipName, float speed);
    void StartBoltAfterLoad();
    void ApplyAimSize();
    void ShowBulletCount(int slot);
    void StepAimProbe();
    void StepHolsteredRefill();
    void StopSlotIndicator(int slot);
    void RestoreSlotColours(int slot);
    void PlayOnReloadChannel(const std::string& soundName);
    engine::GameObject* SlotChild(int slot, std::string_view path) const;

    // Each model's clip player, found once when the model is made (the shot gate asks every step).
    std::array<engine::Ptr<engine::Animation>, kSlotCount> gunAnimation_;
    // The reload indicator's colours of the slot in hand when the reload began.
    engine::Color reloadIconColour_;
    engine::Color reloadGageBGColour_;
    int reloadSlot_ = 0;
};

}  // namespace game
