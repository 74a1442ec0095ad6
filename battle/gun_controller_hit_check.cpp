// The shot's ray tests: one ray for every weapon but the shotgun, one per pellet for the shotgun,
// whose pellets are gathered per zombie so that each zombie takes one hit, one flash and one
// score per blast.
#include <string>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/barrel_map_gimmick_object.h"
#include "battle/bullet_hit_effect_controller.h"
#include "battle/gun_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/shot_gun_hit.h"
#include "battle/shot_spread.h"
#include "battle/zombie_collider_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"

namespace game {

namespace {

constexpr float kHitEffectSeconds = 1.8f;
// Tested before growth, so the scale can pass it by up to one step: 4.8 plus a step of 0.5 gives
// 5.3, and the next shot adds nothing.
constexpr float kBloomLimit = 5.0f;
constexpr float kHeadShotFactor = 2.0f;

// What one ray landed on.
struct ShotTarget {
    // The kind tells which pointer may be used: `zombie` is set for Zombie and `barrel` for
    // Barrel, and the callers dereference them on the strength of the kind alone.
    enum class Kind { Nothing, Zombie, Barrel, Surface } kind = Kind::Nothing;
    ZombieMoveController* zombie = nullptr;
    MapGimmickController* barrel = nullptr;
    bool isHeadShot = false;
    // Damage at the hit distance, before the head shot factor, which the callers apply. It stays 0
    // for Surface and Nothing.
    float damage = 0;
    engine::Vector3 point;
};

bool TagHas(const std::string& tag, std::string_view part) { return tag.find(part) != std::string::npos; }

// A dead, guarding or reviving zombie stops the ray like a wall.
ZombieMoveController* ShootableZombie(const engine::Collider& collider) {
    // A substring test, so a collider tagged "ZombieHead" passes here too and is told apart later
    // in CastShot.
    if (!TagHas(collider.tag(), "Zombie")) return nullptr;
    auto* marker = collider.GetComponent<ZombieColliderController>();
    ZombieMoveController* zombie = marker ? marker->zombieMoveController.get() : nullptr;
    // Null sends CastShot on to its barrel and surface cases, so such a zombie takes no damage but
    // the hit still shows an impact.
    if (!zombie || zombie->isDie || zombie->isBossNoDamage || zombie->isRevivalAnimPlaing) return nullptr;
    return zombie;
}

MapGimmickController* ShootableBarrel(const engine::Collider& collider) {
    if (!TagHas(collider.tag(), "MapGimmick")) return nullptr;
    auto* marker = collider.GetComponent<MapGimmickObject>();
    return marker ? marker->mapGimmickController.get() : nullptr;
}

// The ray runs from `origin` along the shot point's forward axis (the camera's without one).
ShotTarget CastShot(const GunController& gun, engine::Vector3 origin, const WeaponData& weapon) {
    ShotTarget target;
    engine::Vector3 direction = gun.playerCamera ? gun.playerCamera->transform().forward() : gun.transform().forward();
    if (engine::GameObject* shotPoint = gun.shotPoint.get()) {
        // Only the position changes. Spread therefore shifts where a ray starts and not where it
        // points, and the pellets of one blast run parallel.
        shotPoint->transform().SetPosition(origin);
        direction = shotPoint->transform().forward();
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit)) return target;
    target.point = hit.point();
    const engine::Collider& collider = *hit.collider();
    // The assignments inside the conditions are intended: each test stores its pointer and picks
    // the kind. A pointer left null falls through to the next case.
    if ((target.zombie = ShootableZombie(collider))) {
        target.kind = ShotTarget::Kind::Zombie;
        target.isHeadShot = TagHas(collider.tag(), "ZombieHead");
    } else if ((target.barrel = ShootableBarrel(collider))) {
        target.kind = ShotTarget::Kind::Barrel;
    } else {
        target.kind = ShotTarget::Kind::Surface;
        // Leaves before the damage lookup, since a plain surface has nothing to receive damage.
        return target;
    }
    target.damage = GameDataBase::GetInstance().GetWeaponDistanceDamage(weapon, hit.distance());
    return target;
}

// Sounds and effects of a landed ray; damage is the caller's.
void ShowImpact(const ShotTarget& target) {
    SoundManager* sound = SoundManager::Instance();
    BulletHitEffectController* effects = BulletHitEffectController::Instance();
    switch (target.kind) {
        case ShotTarget::Kind::Zombie:
            if (target.isHeadShot) {
                sound->PlaySFX("std_headshot");
                effects->OnHeadHitEffect(kHitEffectSeconds, target.point);
            } else {
                sound->PlaySFX("std_zombie_hit");
                effects->OnBodyHitEffect(kHitEffectSeconds, target.point);
            }
            break;
        case ShotTarget::Kind::Barrel:
            sound->PlaySFX("std_gimmick_hit");
            effects->OnRockHitEffect(kHitEffectSeconds, target.point);
            break;
        case ShotTarget::Kind::Surface:
            effects->OnRockHitEffect(kHitEffectSeconds, target.point);
            sound->PlaySFX("std_target_wood");
            break;
        case ShotTarget::Kind::Nothing:
            break;
    }
}

// Null without a hub or an aim point. Bloom then reads a neutral 1 and GrowBloom does nothing, so
// shooting still works.
engine::Transform* AimMarker() {
    InGameController* hub = Common::InGameController();
    return hub && hub->aimPointSR ? &hub->aimPointSR->transform() : nullptr;
}

// The bloom has no variable of its own: it is the x scale of the aim marker, so whatever rescales
// the marker also changes the spread of the next shot.
float Bloom() {
    engine::Transform* marker = AimMarker();
    return marker ? marker->localScale().x : 1.0f;
}

void GrowBloom(float bounceAimValue) {
    engine::Transform* marker = AimMarker();
    if (!marker) return;
    engine::Vector3 scale = marker->localScale();
    if (scale.x >= kBloomLimit) return;
    scale.x += bounceAimValue;
    scale.y += bounceAimValue;
    marker->SetLocalScale(scale);
}

engine::Vector3 CameraPosition(const GunController& gun) {
    return gun.playerCamera ? gun.playerCamera->transform().position() : gun.transform().position();
}

// The kick hands the view a sideways swing and an upward tilt.
void Recoil(GunController& gun, const WeaponData& weapon) {
    if (!gun.player) return;
    // The first value falls on either side of zero and the second is never negative for a positive
    // setting: with X 2 and Y 3 the kick lies in -2 to 2 and 0 to 3.
    const float vert = gun.random().Range(-weapon.bounceValueX, weapon.bounceValueX);
    const float hori = gun.random().Range(0.0f, weapon.bounceValueY);
    gun.player->Bound(vert, hori);
}

}  // namespace

// Merges pellets by zombie address: damage adds up, one head hit marks the whole record, and the
// highest score wins. A body pellet of 10 damage and score 50, then a head pellet of 20 and score
// 100, give 30 damage, a head shot and score 100.
void ShotGunHitZombieList::Add(ZombieMoveController& zombie, float damage, bool isHeadShot, int score) {
    for (ShotGunHitZombies& record : records_) {
        if (record.zombieMoveController.get() != &zombie) continue;
        record.totalDamage += damage;
        record.isHeadShot = record.isHeadShot || isHeadShot;
        if (score > record.score) record.score = score;
        return;
    }
    records_.push_back({&zombie, damage, isHeadShot, score});
}

void GunController::HitCheck() {
    const WeaponData* weapon = GetEquipWeaponData();
    if (!weapon) return;
    engine::Vector3 origin = CameraPosition(*this);
    // Bloom is read before this shot enlarges it, so the spread reflects earlier shots only. An
    // empty result leaves the ray starting exactly at the camera position.
    if (auto radius = SingleRaySpreadRadius(weapon->aimDefaultSize, Bloom(), equipGunType)) {
        const engine::Vector2 offset = random().insideUnitCircle() * *radius;
        origin += engine::Vector3(offset.x, offset.y, 0);
    }

    const ShotTarget target = CastShot(*this, origin, *weapon);
    ShowImpact(target);
    if (target.kind == ShotTarget::Kind::Zombie) {
        ZombieMoveController& zombie = *target.zombie;
        const int score = target.isHeadShot ? zombie.headShotScore : zombie.bodyShotScore;
        // The factor is applied here and not in CastShot: 30 damage at this distance becomes 60 on
        // a head.
        zombie.HitAndScore(target.isHeadShot ? kHeadShotFactor * target.damage : target.damage, score, target.isHeadShot,
                           false);
    } else if (target.kind == ShotTarget::Kind::Barrel) {
        target.barrel->HitGimmick(target.damage);
    }

    GrowBloom(weapon->bounceAimValue);
    // Kicks the view after the ray has been cast, so the recoil can't disturb the shot that caused
    // it.
    Recoil(*this, *weapon);
}

void GunController::ShotGunHitCheck() {
    const WeaponData* weapon = GetEquipWeaponData();
    if (!weapon) return;
    // Unlike HitCheck, the bloom grows first and this blast already uses it: a marker at 1 with a
    // step of 0.5 spreads the pellets for 1.5.
    GrowBloom(weapon->bounceAimValue);
    const float radius = PelletSpreadRadius(weapon->aimDefaultSize, Bloom());
    const engine::Vector3 camera = CameraPosition(*this);

    // Nothing is applied while the pellets fly, so every pellet sees the zombies as they were.
    ShotGunHitZombieList zombies;
    // Barrel hits are not merged: a barrel struck by three pellets gets three entries and three
    // HitGimmick calls.
    std::vector<ShotGunHitGimick> barrels;
    for (int pellet = 0; pellet < weapon->shotGunFireBullet; ++pellet) {
        const engine::Vector2 offset = random().insideUnitCircle() * radius;
        const ShotTarget target = CastShot(*this, camera + engine::Vector3(offset.x, offset.y, 0), *weapon);
        // Impact sounds and effects play for each pellet that lands; only the damage and score
        // wait for the loops below.
        ShowImpact(target);
        if (target.kind == ShotTarget::Kind::Zombie) {
            ZombieMoveController& zombie = *target.zombie;
            // The head factor applies per pellet before summing: one head and two body pellets of
            // 10 each make 20 + 10 + 10 = 40.
            zombies.Add(zombie, target.isHeadShot ? kHeadShotFactor * target.damage : target.damage, target.isHeadShot,
                        target.isHeadShot ? zombie.headShotScore : zombie.bodyShotScore);
        } else if (target.kind == ShotTarget::Kind::Barrel) {
            barrels.push_back({target.barrel, target.damage});
        }
    }

    // Applies the gathered hits, zombies before barrels. A record whose pointer has become null is
    // skipped.
    for (const ShotGunHitZombies& record : zombies.records()) {
        if (ZombieMoveController* zombie = record.zombieMoveController.get())
            zombie->HitAndScore(record.totalDamage, record.score, record.isHeadShot, false);
    }
    for (const ShotGunHitGimick& record : barrels)
        if (record.mapGimmickController) record.mapGimmickController->HitGimmick(record.totalDamage);

    // One kick for the whole blast, however many pellets were fired.
    Recoil(*this, *weapon);
}

}  // namespace game
