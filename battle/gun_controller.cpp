/*
 * Runs the player's two weapon slots: loading the models, firing, reloading, switching and
 * refilling the holstered weapon. Which slot is in hand is read from GameManager through
 * EquipSlot, and arrays indexed by slot hold the weapon row, model, animation and rounds. The
 * timed steps are coroutines that talk through flags: isWeaponReload and isSniperBoltReload hold
 * back shots, while isWeaponChange makes a running reload give up. Round counts go to the display
 * through the hub, which is looked up at each use and may be absent.
 */
#include "battle/gun_controller.h"

#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_collider_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/tween_color.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kWeaponFolder = "Prefabs/Weapon/";
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kShoot = "Shoot";
constexpr std::string_view kMagazine = "Magazine";
constexpr std::string_view kReload = "Reload";

constexpr std::string_view kIconGroup = "IconGroup";
constexpr std::string_view kIcon = "IconGroup/Icon";
constexpr std::string_view kGageBG = "IconGroup/GageBG";
constexpr std::string_view kGage = "IconGroup/Gage";
constexpr std::array<std::string_view, 3> kBulletLabels = {"IconGroup/RemainBullet/RemainBulletLabel",
                                                           "IconGroup/RemainBullet/TotalBulletLabel",
                                                           "IconGroup/RemainBullet/Slash"};

// Applies to the sniper rifle on top of the bolt flag, counted from the last shot.
constexpr float kSniperShotGap = 0.5f;
constexpr float kBoltBlendWeight = 3.0f;
constexpr float kBlendSeconds = 0.3f;
constexpr float kSwitchEndSeconds = 0.5f;
constexpr float kWarmUpSeconds = 0.1f;
constexpr int kVibrateMilliseconds = 100;

// Assault and anything past the known kinds fire while held; the others once per press.
bool IsAutomatic(GunType type) { return type == GunType::Assault || static_cast<int>(type) > 3; }
// For these two the kReload clip is the bolt or pump step, played by SniperBoltReload; other kinds
// go straight back to idle after a shot or a reload.
bool IsBoltWeapon(GunType type) { return type == GunType::Sniper || type == GunType::ShotGun; }

InGameController* Hub() { return Common::InGameController(); }

// Null and objects without a widget are passed over, so the result of SlotChild can be handed in
// unchecked.
void SetColour(engine::GameObject* object, engine::Color colour) {
    if (!object) return;
    if (auto* widget = object->GetComponent<engine::UIWidget>()) widget->SetColor(colour);
}

// The start colour of the object's own colour tween; its present colour when it has none.
std::optional<engine::Color> TweenStartColour(engine::GameObject* object) {
    if (!object) return std::nullopt;
    // The tween is asked first: while it blinks, the widget's present colour is some mix of its
    // two ends, and the start colour is the one to go back to.
    if (auto* tween = object->GetComponent<engine::TweenColor>()) return tween->from;
    if (auto* widget = object->GetComponent<engine::UIWidget>()) return widget->color();
    return std::nullopt;
}

}  // namespace

void GunController::Describe(engine::TypeInfo<GunController>& t) {
    t.Field("playerCamera", &GunController::playerCamera)
        .Field("player", &GunController::player)
        .Field("shotPoint", &GunController::shotPoint)
        .Field("riflePoint", &GunController::riflePoint)
        .Method("Initialize", &GunController::Initialize)
        .Method("OnShoot", &GunController::OnShoot)
        .Method("ReloadBullet", &GunController::ReloadBullet)
        .Method("StopReloadWeapon", &GunController::StopReloadWeapon)
        .Method("ChangeWeapon", &GunController::ChangeWeapon)
        .Method("ResetRemainBulletCount", &GunController::ResetRemainBulletCount)
        .Method("ResetRemainBulletCountBonusMagazine", &GunController::ResetRemainBulletCountBonusMagazine)
        .Method("GunIdleAnimPlay", &GunController::GunIdleAnimPlay)
        .Method("GunAnimAllStop", &GunController::GunAnimAllStop)
        .Method("DebugWeaponReset", &GunController::DebugWeaponReset)
        .Method("ReloadReset", &GunController::ReloadReset);
}

int GunController::EquipSlot() const {
    int slot = GameManager::Instance()->gameEquipGunIndex;
    // Any stored index other than 1 counts as slot 0, so the result can index the slot arrays
    // whatever the manager holds.
    return slot == 1 ? 1 : 0;
}

// The pointer leads into userCurrentWeapon and is good until that slot is assigned again; null
// means the slot is empty. Coroutines fetch it anew after a wait, since the slot in hand may have
// changed.
const WeaponData* GunController::GetEquipWeaponData() const {
    const auto& weapon = userCurrentWeapon[EquipSlot()];
    return weapon ? &*weapon : nullptr;
}

engine::Animation* GunController::AnimationOf(int slot) const { return gunAnimation_[slot].get(); }

// --- Loading -----------------------------------------------------------------------------------

void GunController::Initialize() {
    disableWeaponReloadTime = 0;
    disableWeaponIndex = EquipSlot() == 0 ? 1 : 0;

    const GameDataBase& data = GameDataBase::GetInstance();
    std::array<int, kSlotCount> weaponIndex{-1, -1};
    if (GameManager::Instance()->gamePlayMode == GamePlayMode::Mini) {
        weaponIndex = {data.miniGameWeaponIndex_1, data.miniGameWeaponIndex_2};
    } else if (const auto& profile = Common::mainUserInfo) {
        // A profile with fewer weapons than slots leaves the rest at -1, and so does a missing
        // profile.
        for (int i = 0; i < kSlotCount && i < static_cast<int>(profile->currentWeapons.size()); ++i)
            weaponIndex[i] = profile->currentWeapons[i];
    }
    for (int i = 0; i < kSlotCount; ++i) {
        // Each slot keeps its own copy of the row. An index without a row leaves the slot empty,
        // which firing, reloading and switching all test for.
        const WeaponData* row = data.GetWeaponData(weaponIndex[i]);
        userCurrentWeapon[i] = row ? std::optional<WeaponData>(*row) : std::nullopt;
    }
    // The order matters: LoadSlots sets equipGunType and the models, which the bolt step reads.
    LoadSlots(true);
    StartBoltAfterLoad();
}

// Rebuilds both slots from userCurrentWeapon and fills their magazines. The old models are
// destroyed first, so it can be run again on loaded slots, as the developer reset does.
void GunController::LoadSlots(bool warmUpHolstered) {
    const int inHand = EquipSlot();
    for (int i = 0; i < kSlotCount; ++i) {
        if (gunObject[i]) engine::Destroy(gunObject[i].get());
        gunObject[i] = nullptr;
        gunAnimation_[i] = nullptr;
        remainBulletCount[i] = 0;
        // The slot was cleared before this test, so an empty one ends with no model, no animation
        // and 0 rounds.
        if (!userCurrentWeapon[i]) continue;
        const WeaponData& weapon = *userCurrentWeapon[i];
        engine::GameObject* model = CreateModel(weapon);
        gunObject[i] = model;
        gunAnimation_[i] = model ? model->GetComponentInChildren<engine::Animation>(true) : nullptr;
        // Set before the model is tested: a weapon whose model fails to load still counts as one,
        // with a full magazine.
        remainBulletCount[i] = weapon.bulletCount;
        ShowBulletCount(i);
        if (!model) continue;
        if (i == inHand) {
            model->SetActive(true);
            if (engine::Animation* anim = AnimationOf(i)) {
                (*anim)[kIdle].speed = 1;
                anim->Play(kIdle);
            }
            equipGunType = weapon.type;
        } else {
            model->SetActive(false);
            // Showing the holstered model once lets its clips and meshes settle before its first draw.
            if (warmUpHolstered) StartCoroutine(WarmUpHolstered(model));
        }
    }
}

engine::GameObject* GunController::CreateModel(const WeaponData& weapon) {
    auto* prefab = Common::ResourceLoad<engine::GameObject>(std::string(kWeaponFolder) + weapon.prefName);
    if (!prefab) return nullptr;
    engine::Transform* parent = riflePoint ? &riflePoint->transform() : &transform();
    engine::GameObject* model = engine::Instantiate(prefab, parent);
    // Overrides whatever placement the template was saved with, so each model sits exactly on its
    // parent.
    model->transform().SetLocalScale(engine::Vector3::one());
    model->transform().SetLocalPosition(engine::Vector3::zero());
    model->transform().SetLocalRotation(engine::Quaternion::identity());
    return model;
}

engine::Co GunController::WarmUpHolstered(engine::Ptr<engine::GameObject> model) {
    // Set one unit off on each axis for the showing. The way back to zero comes after the model is
    // hidden again, so the jump is not seen.
    model->transform().SetLocalPosition(engine::Vector3::one());
    model->SetActive(true);
    if (auto* anim = model->GetComponentInChildren<engine::Animation>(true)) {
        (*anim)[kIdle].speed = 1;
        anim->Play(kIdle);
    }
    co_await engine::WaitForSeconds(kWarmUpSeconds);
    // The model can be destroyed during the wait, for instance by another LoadSlots.
    if (!model) co_return;
    if (auto* anim = model->GetComponentInChildren<engine::Animation>(true)) {
        (*anim)[kIdle].speed = 0;
        anim->Stop(kIdle);
    }
    model->SetActive(false);
    model->transform().SetLocalPosition(engine::Vector3::zero());
}

void GunController::StartBoltAfterLoad() {
    if (IsBoltWeapon(equipGunType) && GetEquipWeaponData()) StartCoroutine(SniperBoltReload(true, false, -1));
    const int inHand = EquipSlot();
    // The flash belongs to the model, so it is looked up again whenever the model in hand changes,
    // here and in ChangeWeapon. It is null without a model, and OnShoot tests for that.
    muzzleEffectController = gunObject[inHand] ? gunObject[inHand]->GetComponentInChildren<engine::MuzzleFlash>(true)
                                               : nullptr;
    isWeaponReload = false;
    isSniperBoltReload = false;
    GunIdleAnimPlay(-1);
    ApplyAimSize();
}

// Scales the aim sprite evenly in x and y to the size set for the weapon in hand. It runs after
// loading and at the end of a switch, the two points where that weapon changes.
void GunController::ApplyAimSize() {
    InGameController* hub = Hub();
    const WeaponData* weapon = GetEquipWeaponData();
    if (!hub || !hub->aimPointSR || !weapon) return;
    if (auto* sprite = hub->aimPointSR->GetComponentInChildren<engine::UISprite>(true))
        sprite->transform().SetLocalScale({weapon->aimDefaultSize, weapon->aimDefaultSize, 1});
}

void GunController::ShowBulletCount(int slot) {
    if (!userCurrentWeapon[slot]) return;
    if (InGameController* hub = Hub())
        hub->UpdateWeaponBulletCount(slot, remainBulletCount[slot], userCurrentWeapon[slot]->bulletCount);
}

// --- Each frame --------------------------------------------------------------------------------

void GunController::Update() {
    StepAimProbe();
    StepHolsteredRefill();
}

// Tells the hub during the stage tutorial whether the aim rests on a living zombie. It stops at
// once when the profile has cleared that tutorial or the stage is not a tutorial.
void GunController::StepAimProbe() {
    const auto& profile = Common::mainUserInfo;
    InGameController* hub = Hub();
    if (!profile || profile->isClearStageTuto || !hub || !hub->stageController || !hub->stageController->isTutorial)
        return;
    if (!shotPoint || !playerCamera) return;
    engine::Transform& ray = shotPoint->transform();
    // The ray starts at the camera but keeps the direction of shotPoint.
    ray.SetPosition(playerCamera->transform().position());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.position(), ray.forward(), hit)) return;
    bool onZombie = false;
    // Any tag that contains the word passes. The marker then leads to the zombie itself, and one
    // that is already dead counts as no target.
    if (hit.collider()->tag().find("Zombie") != std::string::npos)
        if (auto* marker = hit.collider()->GetComponent<ZombieColliderController>())
            onZombie = marker->zombieMoveController && !marker->zombieMoveController->isDie;
    hub->OntutorialPushFire(onZombie);
}

// Gives the holstered weapon some rounds each time its timer runs out. The timer stands still
// before the game starts and while that magazine is full.
void GunController::StepHolsteredRefill() {
    InGameController* hub = Hub();
    if (!hub || !hub->isGameStart) return;
    const int slot = disableWeaponIndex;
    if (!HasWeapon(slot)) return;
    const WeaponData& weapon = *userCurrentWeapon[slot];
    if (remainBulletCount[slot] >= weapon.bulletCount) return;
    disableWeaponReloadTime -= engine::Time::deltaTime();
    if (disableWeaponReloadTime > 0) return;
    // Set afresh rather than added to, so time beyond zero is dropped and a long frame gives one
    // helping, not several.
    disableWeaponReloadTime = weapon.disableReloadTime;
    remainBulletCount[slot] += weapon.disableReloadCount;
    // The sum may pass the magazine size: 28 rounds plus 5 make 33, which is cut to 30 when the
    // magazine holds 30.
    if (remainBulletCount[slot] >= weapon.bulletCount) {
        remainBulletCount[slot] = weapon.bulletCount;
        // The blink is stopped before the colours are set, since a running tween would write over
        // them.
        StopSlotIndicator(slot);
        RestoreSlotColours(slot);
        SetColour(SlotChild(slot, kGage), VxUtil::ColorPercentFromBinary(0x13, 0xFF, 0x00, 0xC8));
        for (std::string_view label : kBulletLabels)
            SetColour(SlotChild(slot, label), VxUtil::ColorPercentFromBinary(0x00, 0xFF, 0x02, 0xFF));
    }
    ShowBulletCount(slot);
}

// --- Slot widgets ------------------------------------------------------------------------------

engine::GameObject* GunController::SlotChild(int slot, std::string_view path) const {
    InGameController* hub = Hub();
    if (!hub || !hub->weapon[slot]) return nullptr;
    engine::Transform* child = hub->weapon[slot]->transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}

void GunController::StopSlotIndicator(int slot) { UIHelper::ResetStopTweener(SlotChild(slot, kIconGroup), true); }

void GunController::RestoreSlotColours(int slot) {
    for (std::string_view path : {kIcon, kGageBG}) {
        engine::GameObject* object = SlotChild(slot, path);
        // An object without a colour tween simply gets its present colour again.
        if (auto start = TweenStartColour(object)) SetColour(object, *start);
    }
}

// --- Clips -------------------------------------------------------------------------------------

bool GunController::AnyModelPlays(std::string_view clipName) const {
    // Both slots are asked, so a clip on the holstered model counts too.
    for (int i = 0; i < kSlotCount; ++i)
        if (engine::Animation* anim = AnimationOf(i); anim && anim->IsPlaying(clipName)) return true;
    return false;
}

bool GunController::IsReloadingAnimation() const { return AnyModelPlays(kReload); }
bool GunController::IsMagazineAnimation() const { return AnyModelPlays(kMagazine); }
bool GunController::IsShotAnimation() const { return AnyModelPlays(kShoot); }

void GunController::RewindAndPose(engine::Animation& anim, std::string_view clipName) {
    // Stopping, rewinding and then sampling puts the model into the clip's first pose at once, so
    // a clip played next starts from a known state.
    anim.Stop(clipName);
    if (engine::AnimationState* state = anim.GetState(clipName)) state->SetTime(0);
    anim.Sample(clipName);
}

void GunController::PlayClip(std::string_view clipName, float speed) {
    if (engine::Animation* anim = AnimationInHand()) {
        (*anim)[clipName].speed = speed;
        anim->Play(clipName);
    }
}

void GunController::GunIdleAnimPlay(int itemNum) {
    // -1 means whatever is in hand. A slot number plays idle only if that slot is still in hand,
    // so a bolt step begun for one weapon does not disturb the other after a switch.
    if (itemNum != -1 && itemNum != EquipSlot()) return;
    PlayClip(kIdle, 1);
}

void GunController::GunAnimAllStop() {
    engine::Animation* anim = AnimationInHand();
    if (!anim) return;
    const bool bolt = IsBoltWeapon(equipGunType);
    for (std::string_view clip : {kShoot, kMagazine, kIdle, kReload}) {
        // Weapons without a bolt step are not played this clip, so it is left alone for them.
        if (clip == kReload && !bolt) continue;
        (*anim)[clip].speed = 0;
        anim->Stop(clip);
    }
}

// At speed 0 the clip is started but does not advance, so the model holds the pose.
void GunController::ReloadReset() { PlayClip(kMagazine, 0); }

void GunController::PlayOnReloadChannel(const std::string& soundName) {
    SoundManager::Instance()->PlaySFX(soundName, 0, false, true);
}

// --- Firing ------------------------------------------------------------------------------------

void GunController::OnShoot() {
    const WeaponData* weapon = GetEquipWeaponData();
    if (!weapon) return;
    const int slot = EquipSlot();
    // The time is shared by both slots. After a shot at 10.0 seconds, from either weapon, the
    // rifle is refused until 10.5.
    if (equipGunType == GunType::Sniper && engine::Time::time() < lastShootTime + kSniperShotGap) return;
    if (isWeaponReload || isSniperBoltReload || remainBulletCount[slot] <= 0) return;

    const bool automatic = IsAutomatic(equipGunType);
    PlayClip(kShoot, automatic ? 6.0f : 1.0f);
    if (muzzleEffectController) muzzleEffectController->OnShoot(automatic ? 0.01f : 0.05f);

    GameManager* manager = GameManager::Instance();
    // With the bonus magazine the count stays put, so the last round is never reached and no
    // reload starts from here.
    if (!manager->isGetInfinitiMagazine) --remainBulletCount[slot];
    ShowBulletCount(slot);
    SoundManager::Instance()->PlaySFX(weapon->shotSoundName);
    lastShootTime = engine::Time::time();
    if (Prefs::GetBoolean(PrefsKeys::Vibrate, false)) platform::Current().Device().Vibrate(kVibrateMilliseconds);

    if (equipGunType == GunType::ShotGun)
        ShotGunHitCheck();
    else
        HitCheck();

    // The last round gets no bolt step of its own: ReloadBullet refuses while one runs, and the
    // reload ends with a bolt step or idle anyway.
    if (remainBulletCount[slot] > 0) {
        if (IsBoltWeapon(equipGunType))
            StartCoroutine(SniperBoltReload(false, false, slot));
        else
            StartCoroutine(IdleAfterShot());
    }
    if (remainBulletCount[slot] <= 0 && !manager->isGetInfinitiMagazine) ReloadBullet();
}

engine::Co GunController::IdleAfterShot() {
    co_await engine::WaitForSeconds(0.3f);
    // Plays on whichever weapon is in hand after the wait, which need not be the one that fired.
    GunIdleAnimPlay(-1);
}

// The bolt pull of a sniper rifle or the pump of a shotgun; every step works on the model in hand
// when it runs.
engine::Co GunController::SniperBoltReload(bool afterReload, bool shotGunReload, int itemNum) {
    // Holds back shots and reloads until the step ends. After a shot or a switch it first waits
    // 0.5 seconds for what went before; after a reload it starts directly.
    isSniperBoltReload = true;
    if (!afterReload) co_await engine::WaitForSeconds(0.5f);
    if (const WeaponData* weapon = GetEquipWeaponData()) {
        // The shotgun's sound comes after a shot or a switch (false, false) and after a shell
        // reload (true, true), but not for the step after loading (true, false).
        if (equipGunType == GunType::ShotGun && afterReload == shotGunReload)
            PlayOnReloadChannel(weapon->slidBackSoundName);
        if (engine::Animation* anim = AnimationInHand()) {
            RewindAndPose(*anim, kReload);
            (*anim)[kReload].speed = 1.2f;
            anim->Play(kReload);
        }
        co_await engine::WaitForSeconds(weapon->slidBackWaitTime);
    }
    // The shotgun is ready once the slide wait is over, while the sniper rifle takes 0.8 seconds
    // more. With a slide wait of 0.4, the rifle needs 0.5 + 0.4 + 0.8 = 1.7 seconds after a shot.
    if (equipGunType == GunType::ShotGun) {
        GunIdleAnimPlay(itemNum);
        isSniperBoltReload = false;
        co_return;
    }
    // The rifle's sound comes after the slide wait, and not at all when the step follows a reload.
    if (const WeaponData* weapon = GetEquipWeaponData(); weapon && !afterReload)
        PlayOnReloadChannel(weapon->slidBackSoundName);
    co_await engine::WaitForSeconds(0.8f);
    GunIdleAnimPlay(itemNum);
    isSniperBoltReload = false;
}

// --- Reloading ---------------------------------------------------------------------------------

void GunController::ReloadBullet() {
    const WeaponData* weapon = GetEquipWeaponData();
    // An empty slot or a full magazine has nothing to reload.
    if (!weapon || remainBulletCount[EquipSlot()] >= weapon->bulletCount) return;
    if (isWeaponReload || isSniperBoltReload) return;
    // The handle is kept so that StopReloadWeapon can end the coroutine in the middle of a wait.
    weaponReloadCoroutine = StartCoroutine(WeaponReload());
}

engine::Co GunController::WeaponReload() {
    const int slot = EquipSlot();
    // Slot and row are fixed here for the whole reload. The waits below give other code time to
    // change them, and the rounds and colours must go to the slot the reload began with.
    const WeaponData weapon = *userCurrentWeapon[slot];
    reloadSlot_ = slot;
    isWeaponReload = true;

    if (weapon.type == GunType::ShotGun) {
        // The blend takes 0.3 seconds and so is over within the 0.5 second wait.
        if (engine::Animation* anim = AnimationInHand()) anim->Blend(kMagazine, kBoltBlendWeight, kBlendSeconds);
        co_await engine::WaitForSeconds(0.5f);
    } else {
        co_await engine::WaitForSeconds(weapon.type == GunType::Sniper ? 0.5f : 0.3f);
    }

    GunAnimAllStop();
    if (InGameController* hub = Hub(); hub && hub->gunRemainBulletGage[slot]) hub->gunRemainBulletGage[slot]->SetFillAmount(0);
    // Both colours are taken before the blink starts just below and are put back when the reload
    // completes; white stands in where there is no widget.
    reloadIconColour_ = TweenStartColour(SlotChild(slot, kIcon)).value_or(engine::Color::white());
    reloadGageBGColour_ = TweenStartColour(SlotChild(slot, kGageBG)).value_or(engine::Color::white());
    UIHelper::ResetForwardTweener(SlotChild(slot, kIconGroup), true);

    if (weapon.type == GunType::ShotGun) {
        if (!isWeaponChange) {
            isShotGunReload = true;
            // With 4 rounds in a magazine of 6, the loop writes 5 and then 6, waiting reloadSpeed
            // after each, and then closes.
            int shells = remainBulletCount[slot];
            if (engine::Animation* anim = AnimationInHand()) {
                RewindAndPose(*anim, kMagazine);
                (*anim)[kMagazine].speed = weapon.reloadAnimSpeed;
                anim->Play(kMagazine);
            }
            // One shell per step; a switch or an interrupted reload ends it at the next shell.
            while (isShotGunReload && !isWeaponChange) {
                PlayOnReloadChannel(weapon.reloadSoundName);
                // The shell counts before its wait, so one already pushed in is kept when the
                // reload is broken off.
                remainBulletCount[slot] = ++shells;
                ShowBulletCount(slot);
                co_await engine::WaitForSeconds(weapon.reloadSpeed);
                if (shells < weapon.bulletCount) continue;
                // The magazine is full: blend into the pump clip, and stop the shell clip once the
                // blend has had its 0.3 seconds.
                if (engine::Animation* anim = AnimationInHand()) anim->Blend(kReload, kBoltBlendWeight, kBlendSeconds);
                co_await engine::WaitForSeconds(0.3f);
                if (engine::Animation* anim = AnimationInHand()) anim->Stop(kMagazine);
                GunAnimAllStop();
                isShotGunReload = false;
                break;
            }
        }
    } else if (!isWeaponChange && isWeaponReload) {
        PlayOnReloadChannel(weapon.reloadSoundName);
        if (engine::Animation* anim = AnimationInHand()) {
            RewindAndPose(*anim, kMagazine);
            (*anim)[kMagazine].speed = weapon.reloadAnimSpeed;
            anim->Play(kMagazine);
        }
        // Unlike the shotgun, these weapons get their rounds all at once after this wait. If the
        // reload is stopped during it, the old count stands.
        co_await engine::WaitForSeconds(weapon.reloadSpeed);
    }

    // Read again because both flags may have changed during the waits. A reload that was broken
    // off adds no further rounds.
    if (!isWeaponChange && isWeaponReload) {
        // Bolt weapons close with a bolt step that ends in idle by itself; the others go to idle
        // here.
        if (weapon.type == GunType::Sniper)
            weaponReloadCoroutineSniper = StartCoroutine(SniperBoltReload(true, false, -1));
        else if (weapon.type == GunType::ShotGun)
            weaponReloadCoroutineSniper = StartCoroutine(SniperBoltReload(true, true, -1));
        else
            GunIdleAnimPlay(-1);
        remainBulletCount[slot] = weapon.bulletCount;
        ShowBulletCount(slot);
        // For a bolt weapon the bolt step's own flag goes on holding back shots until the step
        // ends.
        isWeaponReload = false;
        StopSlotIndicator(slot);
        SetColour(SlotChild(slot, kIcon), reloadIconColour_);
        SetColour(SlotChild(slot, kGageBG), reloadGageBGColour_);
    } else {
        // A broken-off reload keeps the shells loaded so far and returns to idle.
        isWeaponReload = false;
        GunIdleAnimPlay(-1);
    }
}

void GunController::StopReloadWeapon() {
    if (!isWeaponReload) return;
    isShotGunReload = false;
    isWeaponReload = false;
    // A stopped coroutine does not reach its own ending, so the flags are cleared and idle is
    // started by this method instead.
    StopCoroutine(weaponReloadCoroutine);
    GunAnimAllStop();
    SoundManager::Instance()->AllStopSFX();
    GunIdleAnimPlay(-1);
}

// Breaks off a shotgun reload so the shells already loaded can be fired. The model blends from the
// shell clip to the pump clip, and a closing pump step follows.
engine::Co GunController::StopShotGunReload() {
    isShotGunReload = false;
    // Ends the shell loop in WeaponReload at its next check. It stays set for the three waits
    // below, 0.7 seconds in all.
    isWeaponChange = true;
    isWeaponReload = false;
    // Set by hand because the pump step starts only after the waits; without it a shot could go
    // off in between.
    isSniperBoltReload = true;
    SoundManager::Instance()->AllStopSFX();
    const int slot = EquipSlot();
    StopSlotIndicator(slot);
    SetColour(SlotChild(slot, kIcon), VxUtil::ColorPercentFromBinary(255, 255, 255, 200));
    SetColour(SlotChild(slot, kGageBG), VxUtil::ColorPercentFromBinary(124, 124, 124, 200));

    co_await engine::WaitForSeconds(0.3f);
    if (engine::Animation* anim = AnimationInHand()) anim->Blend(kReload, kBoltBlendWeight, kBlendSeconds);
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Animation* anim = AnimationInHand()) {
        (*anim)[kMagazine].speed = 0;
        anim->Stop(kMagazine);
    }
    co_await engine::WaitForSeconds(0.2f);
    isWeaponChange = false;
    // Passing true twice skips the leading wait and plays the pump sound. The step clears
    // isSniperBoltReload at its end, and shots pass again.
    StartCoroutine(SniperBoltReload(true, true, -1));
}

// --- Switching ---------------------------------------------------------------------------------

void GunController::ChangeWeapon() {
    isWeaponChange = true;
    // Must come before the index changes, because it stops the clips of the weapon in hand.
    StopReloadWeapon();

    GameManager* manager = GameManager::Instance();
    const int oldSlot = EquipSlot();
    int newSlot = oldSlot;
    // The direction follows from the model that is visible, slot 0 first. If neither is, the slot
    // stays as it is.
    if (gunObject[0] && gunObject[0]->activeSelf())
        newSlot = 1;
    else if (gunObject[1] && gunObject[1]->activeSelf())
        newSlot = 0;
    // A switch towards an empty slot leaves the weapon in hand.
    if (newSlot != oldSlot && HasWeapon(newSlot)) {
        // Set first, since EquipSlot and all that builds on it mean the new weapon from here on.
        manager->gameEquipGunIndex = newSlot;
        if (gunObject[newSlot]) gunObject[newSlot]->SetActive(true);
        if (gunObject[oldSlot]) gunObject[oldSlot]->SetActive(false);
        disableWeaponIndex = oldSlot;
        if (InGameController* hub = Hub(); hub && manager->isGetInfinitiMagazine) {
            // The bonus mark moves along with the weapon in hand.
            if (hub->infinitiMagazine[newSlot]) hub->infinitiMagazine[newSlot]->SetActive(true);
            if (hub->infinitiMagazine[oldSlot]) hub->infinitiMagazine[oldSlot]->SetActive(false);
        }
    } else {
        // The rest of the method then refreshes the weapon that stayed in hand.
        newSlot = oldSlot;
    }

    // The holstered weapon waits its full delay again after each call, however far the timer had
    // run.
    if (HasWeapon(disableWeaponIndex)) disableWeaponReloadTime = userCurrentWeapon[disableWeaponIndex]->disableReloadTime;
    for (int i = 0; i < kSlotCount; ++i) {
        // A slot with rounds left stops blinking; an empty one keeps its blink until it is filled.
        if (remainBulletCount[i] <= 0) continue;
        StopSlotIndicator(i);
        RestoreSlotColours(i);
    }

    const WeaponData* weapon = GetEquipWeaponData();
    if (!weapon) {
        // No ChangeWeaponEnd is started on this path, so the flag is cleared here.
        isWeaponChange = false;
        return;
    }
    equipGunType = weapon->type;
    muzzleEffectController = gunObject[newSlot] ? gunObject[newSlot]->GetComponentInChildren<engine::MuzzleFlash>(true)
                                                : nullptr;
    if (InGameController* hub = Hub()) hub->SelectWeapon(newSlot);
    StartCoroutine(ChangeWeaponEnd());

    if (remainBulletCount[newSlot] <= 0) {
        // WeaponReload gives up while this flag is set, so an empty weapon cannot wait for
        // ChangeWeaponEnd to clear it.
        isWeaponChange = false;
        ReloadBullet();
    } else if (!IsBoltWeapon(equipGunType)) {
        GunIdleAnimPlay(-1);
    } else {
        // This handle covers bolt steps begun by a switch. One still running is ended, so quick
        // switching does not leave two of them driving the same clip.
        if (boltReload && IsRunning(boltReload)) {
            if (engine::Animation* anim = AnimationInHand()) RewindAndPose(*anim, kReload);
            StopCoroutine(boltReload);
        }
        // The arguments are those of a shot: a 0.5 second wait, then the bolt with its sound, with
        // shots held back until the end.
        boltReload = StartCoroutine(SniperBoltReload(false, false, -1));
    }
    ApplyAimSize();
}

engine::Co GunController::ChangeWeaponEnd() {
    co_await engine::WaitForSeconds(kSwitchEndSeconds);
    isWeaponChange = false;
    // Until the profile marks this tutorial as cleared, the end of each switch is reported to the
    // hub.
    if (const auto& profile = Common::mainUserInfo; profile && !profile->isClearWeaponChangeTuto)
        if (InGameController* hub = Hub()) hub->OnWeaponChangeTutorialClear();
}

// --- Magazines ---------------------------------------------------------------------------------

void GunController::ResetRemainBulletCount() {
    // Changes the counts alone; the display is not told here, while the bonus variant below also
    // updates it.
    for (int i = 0; i < kSlotCount; ++i) remainBulletCount[i] = HasWeapon(i) ? userCurrentWeapon[i]->bulletCount : 0;
}

void GunController::ResetRemainBulletCountBonusMagazine() {
    ResetRemainBulletCount();
    for (int i = 0; i < kSlotCount; ++i) {
        // Both magazines are full now, so a reload blink started before the bonus has nothing left to say.
        StopSlotIndicator(i);
        RestoreSlotColours(i);
        ShowBulletCount(i);
    }
}

// --- Developer panel and spare steps -----------------------------------------------------------

void GunController::DebugWeaponReset() {
    // Slot 0 is put in hand before LoadSlots, which reads the index to decide which model to show.
    GameManager::Instance()->gameEquipGunIndex = 0;
    disableWeaponIndex = 1;
    const GameDataBase& data = GameDataBase::GetInstance();
    for (int i = 0; i < kSlotCount; ++i) {
        // The weapons come from the profile in every mode, whereas Initialize takes the mini
        // game's own pair.
        int index = -1;
        if (const auto& profile = Common::mainUserInfo; profile && i < static_cast<int>(profile->currentWeapons.size()))
            index = profile->currentWeapons[i];
        const WeaponData* row = data.GetWeaponData(index);
        userCurrentWeapon[i] = row ? std::optional<WeaponData>(*row) : std::nullopt;
    }
    LoadSlots(false);
    for (int i = 0; i < kSlotCount; ++i) {
        if (engine::Animation* anim = AnimationOf(i)) {
            (*anim)[kMagazine].speed = 0;
            // Speed 0 holds the clip still on both models; StartBoltAfterLoad then plays idle on
            // the one in hand.
            anim->Play(kMagazine);
        }
    }
    // LoadSlots sets the type only where a model was loaded. Taking it from the row gives the bolt
    // check the right kind even without one.
    if (HasWeapon(0)) equipGunType = userCurrentWeapon[0]->type;
    StartBoltAfterLoad();
}

engine::Co GunController::UpRotate() {
    float elapsed = 0;
    // Turns at 20 degrees a second for 0.3 seconds, so about 6 degrees; the last frame may carry
    // it slightly further.
    while (elapsed < 0.3f) {
        const float dt = engine::Time::deltaTime();
        transform().Rotate(engine::Vector3::left(), 20.0f * dt, engine::Transform::Space::Self);
        elapsed += dt;
        co_await engine::NextFrame();
    }
    // Ends at the identity rotation, whatever the rotation was before the turn.
    transform().SetRotation(engine::Quaternion::identity());
}

}  // namespace game
