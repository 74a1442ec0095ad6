// The damage side of the zombie: hits, the flash, damage and score digits, death back into the
// pool, the bomb zombie's blast and the revival zombie's second life.
#include <string>

#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_grid.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/ports/versus_top_view.h"
#include "foundation/startup/common.h"
#include "foundation/util/ui_helper.h"

namespace game {

namespace {
// Counted from the start of Die, flash included: Die waits only for what the flash leaves over.
constexpr float kLyingSeconds = 2.0f;
constexpr float kFadeSeconds = 0.8f;
constexpr float kRevivalLieSeconds = 2.0f;
constexpr float kRevivalTintSeconds = 1.5f;
constexpr float kRevivalHpShare = 0.5f;
// Seconds per fade, alternating towards the blink colour and back. The count is even so that the
// last fade ends on the base colour; the six add up to one second.
constexpr float kBombBlinkPhases[] = {0.25f, 0.25f, 0.15f, 0.15f, 0.1f, 0.1f};
const engine::Vector3 kBombEffectPosition{0, 0, 1.2f};
const engine::Vector3 kBombEffectScale{1.5f, 1.5f, 1.5f};

}  // namespace

// Looked up again on every call and null at any broken link, so callers test the result, and
// coroutines ask again after a wait instead of keeping the pointer.
engine::Material* ZombieMoveController::ZombieMaterial() const {
    engine::GameObject* model = zombieObject.get();
    engine::MeshRenderer* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

void ZombieMoveController::SetColor(engine::Color color) {
    if (engine::Material* material = ZombieMaterial()) material->SetColor(color);
}

// --- Hits -----------------------------------------------------------------------------------

void ZombieMoveController::HitBullet(float hitDamage) {
    ApplyHit(hitDamage);
    if (zombieType != ZombieType::Zombie_Boss) return;
    InGameController* hub = Common::InGameController();
    if (!hub) return;
    // Read after ApplyHit, so this is what the hit left. The cast drops the fraction: 12.7 is
    // shown as 12.
    if (hub->multiTopViewContainer) hub->multiTopViewContainer->UpdateBossHP(static_cast<int>(hp));
    hub->SendHitBoss(static_cast<int>(hitDamage), static_cast<int>(hp));
}

// Same damage and boss display as HitBullet, but without SendHitBoss, so a hit that came in is not
// passed on again.
void ZombieMoveController::RecvHitBullet(float hitDamage) {
    ApplyHit(hitDamage);
    if (zombieType != ZombieType::Zombie_Boss) return;
    InGameController* hub = Common::InGameController();
    if (hub && hub->multiTopViewContainer) hub->multiTopViewContainer->UpdateBossHP(static_cast<int>(hp));
}

void ZombieMoveController::ApplyHit(float hitDamage) {
    hp -= hitDamage;
    // A hit that takes exactly the remaining hp kills: 30 hp less 30 is 0, not above it. A revival
    // zombie goes to Revival the first time and, once isRevival is set, to StartDeath.
    if (hp > 0)
        StartCoroutine(HitEffect());
    else if (zombieType != ZombieType::Zombie_Revival || isRevival)
        StartDeath();
    else
        StartCoroutine(Revival());
    // The old digits go before the new ones are made; otherwise two hits in a row would read as
    // one long number.
    DamageObjectDestroy();
    HitDamageEffect(static_cast<int>(hitDamage));
}

// Swells and tints the zombie for a moment; a flash already showing is not stacked.
engine::Co ZombieMoveController::Flash() {
    // A second flash would take the swollen scale and the hit colour for the zombie's own and
    // leave them on for good. The caller gets control back at once, without the flash's wait.
    if (isHitEffect) co_return;
    isHitEffect = true;
    engine::Material* material = ZombieMaterial();
    // The colour of this moment, not SkinColor(), so that a revived zombie gets its tint back
    // after the flash.
    const engine::Color color = material ? material->color() : engine::Color(1, 1, 1, 1);
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale(hitScale);
    SetColor(hitColor);
    co_await engine::WaitForSeconds(hitEffectShowTimw);
    transform().SetLocalScale(scale);
    SetColor(color);
    isHitEffect = false;
}

engine::Co ZombieMoveController::HitEffect() {
    co_await Flash();
    // Cleared when the flash is over, or straight away if Flash returned early because another one
    // was running.
    isHitTNT = false;
}

// --- Digits ---------------------------------------------------------------------------------

void ZombieMoveController::ClearDigits(engine::GameObject* holder) {
    if (!holder) return;
    for (engine::Transform* child : holder->transform().children()) engine::Destroy(&child->gameObject());
}

void ZombieMoveController::DamageObjectDestroy() { ClearDigits(damageObject.get()); }
void ZombieMoveController::ScoreObjectDestroy() { ClearDigits(socreObject.get()); }

void ZombieMoveController::HitDamageEffect(int damage) {
    ShowDigits(damage, "Prefabs/Score/Damage", "Graphics/Materials/Damage_", damageObject.get(), damageParenObject.get());
}

void ZombieMoveController::HitScoreEffect(int score) {
    ShowDigits(score, "Prefabs/Score/number", "Graphics/Materials/number_", socreObject.get(), socreParenObject.get());
}

// Builds the number from one object per character, each with the material whose name ends in that
// character: 150 as damage takes Damage_1, Damage_5 and Damage_0.
void ZombieMoveController::ShowDigits(int value, const char* digitTemplate, const char* materialPrefix,
                                      engine::GameObject* holder, engine::GameObject* parent) {
    if (!holder) return;
    holder->SetActive(true);
    engine::GameObject* digit = Common::ResourceLoad<engine::GameObject>(digitTemplate);
    if (digit) {
        std::string materialPath = materialPrefix;
        const size_t prefixLength = materialPath.size();
        for (char c : std::to_string(value)) {
            engine::GameObject* made = engine::Instantiate(digit, &holder->transform());
            if (engine::Transform* score = made->transform().Find("score"))
                if (auto* renderer = score->gameObject().GetComponent<engine::MeshRenderer>()) {
                    // Cuts the previous character off, so one string serves every digit.
                    materialPath.resize(prefixLength);
                    materialPath.push_back(c);
                    renderer->SetEnabled(false);
                    renderer->SetSharedMaterial(Common::ResourceLoad<engine::Material>(materialPath));
                    renderer->SetEnabled(true);
                }
            made->transform().SetLocalRotation(engine::Quaternion::identity());
            made->transform().SetLocalPosition(engine::Vector3::zero());
            made->transform().SetLocalScale(engine::Vector3::one());
        }
    }
    // All digits were placed at the holder's origin; the grid spreads them, so it has to run after
    // the loop.
    if (auto* grid = holder->GetComponent<engine::UIGrid>()) grid->Reposition();
    if (parent) {
        InGameController* hub = Common::InGameController();
        PlayerController* player = hub ? hub->playerController.get() : nullptr;
        // Turns the number to the player's camera.
        if (player && player->playerCamera) parent->transform().LookAt(player->playerCamera->transform().position());
    }
    UIHelper::ResetForwardTweener(holder, true);
}

// --- Score ----------------------------------------------------------------------------------

void ZombieMoveController::OnHitScore(int score, bool isHeadShot, bool isSurvivorShot) {
    // Only a dead zombie or a boss gets past this. A revival zombie's first fall leaves isDie
    // false and therefore scores nothing.
    if (!isDie && zombieType != ZombieType::Zombie_Boss) return;
    // The long zone pays half as much again, rounded down: 15 points become 22.
    const int points = isInLongZone ? static_cast<int>(static_cast<float>(score) * 1.5f) : score;
    if (InGameController* hub = Common::InGameController()) hub->UpdateScore(points, isHeadShot, zombieType, isSurvivorShot);
    // The zone flags count for one scored hit. A hit that returned above leaves them as they were.
    isInShortZone = isInLongZone = false;
}

// A boss scores every hit, so its score goes in before the damage: the hit that kills it ends a
// versus match, which takes no score after its end. Any other zombie scores only the hit that
// kills it, so its damage comes first.
void ZombieMoveController::HitAndScore(float hitDamage, int score, bool isHeadShot, bool isSurvivorShot) {
    if (zombieType == ZombieType::Zombie_Boss) {
        OnHitScore(score, isHeadShot, isSurvivorShot);
        HitBullet(hitDamage);
        return;
    }
    HitBullet(hitDamage);
    OnHitScore(score, isHeadShot, isSurvivorShot);
}

void ZombieMoveController::UpdateCreatedZombieCount() {
    InGameController* hub = Common::InGameController();
    if (hub && hub->tntWarnigAlarmUI && hub->tntWarnigAlarmUI->activeSelf()) hub->OnTntWarringlarmUI(false);
    // The stage is looked up only when none is set yet.
    if (!stageController) FindStage();
    if (StageController* stage = stageController.get()) stage->ZombieDie(zombieType);
}

// --- Death ----------------------------------------------------------------------------------

void ZombieMoveController::UndoRevival() {
    // Revival multiplies the speeds in place, so they are put back from the saved defaults: a
    // walkAnimSpeed of 1 that became 3 is 1 again.
    ChangeSpeed(defaultSpeed);
    isRevival = false;
    walkAnimSpeed = defaultWalkAnimSpeed;
    if (engine::AnimationClip* clip = walkAnim.get(); clip && anim)
        if (engine::AnimationState* state = anim->GetState(clip->name())) state->speed = walkAnimSpeed;
    SetColor(SkinColor());
}

void ZombieMoveController::StartDeath() { StartCoroutine(Die()); }

engine::Co ZombieMoveController::Die() {
    if (zombieType == ZombieType::Zombie_Tutorial)
        if (engine::Transform* triangle = transform().Find("TriangleObject")) triangle->gameObject().SetActive(false);
    // Has to come before isRevival is cleared below, and before Flash, which would otherwise store
    // the revival tint and bring it back.
    if (zombieType == ZombieType::Zombie_Revival && isRevival) UndoRevival();
    // Set before the first wait, because HitAndScore asks for the score right after the damage and
    // OnHitScore tests this flag.
    isDie = true;
    SoundManager::Instance()->PlaySFX(dieSoundName);
    isRevival = false;
    KillTween();
    if (anim) {
        anim->Stop();
        if (engine::AnimationClip* clip = deathAnim.get()) {
            if (engine::AnimationState* state = anim->GetState(clip->name())) state->speed = deathAnimSpeed;
            anim->Play(clip->name());
        }
    }
    // The stage counts the death now, not when the body goes back to the pool more than two
    // seconds later.
    UpdateCreatedZombieCount();

    co_await Flash();
    // With a flash of 0.15 seconds this waits 1.85, which makes two in all.
    co_await engine::WaitForSeconds(kLyingSeconds - hitEffectShowTimw);

    if (zombieType == ZombieType::Zombie_Bomb && transform().Find("Bomb")) {
        // DieBomb ends with its own ReturnToPool, so the coroutine must leave here or the zombie
        // would be returned twice.
        co_await DieBomb();
        co_return;
    }
    if (engine::Material* material = ZombieMaterial()) {
        const engine::Color from = material->color();
        // Keeps the colour and takes only the alpha to 0.
        co_await FadeColor(engine::Color(from.r, from.g, from.b, 0), kFadeSeconds);
    }
    ReturnToPool();
}

// Blends from the colour found at the start, so a colour set by others meanwhile is overwritten on
// the next frame. The duration is a divisor and must be above zero.
engine::Co ZombieMoveController::FadeColor(engine::Color to, float duration) {
    engine::Material* material = ZombieMaterial();
    if (!material) co_return;
    const engine::Color from = material->color();
    const float start = engine::Time::time();
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        material = ZombieMaterial();
        if (!material) co_return;
        // Clamped, so the last step lands exactly on the target. In a 0.8 second fade, 0.2 seconds
        // gives 0.25, and an alpha going from 1 to 0 stands at 0.75.
        const float t = engine::Mathf::Clamp01((engine::Time::time() - start) / duration);
        material->SetColor(engine::Color::Lerp(from, to, t));
        if (t >= 1) co_return;
    }
}

engine::Co ZombieMoveController::DieBomb() {
    engine::Material* material = ZombieMaterial();
    const engine::Color base = material ? material->color() : engine::Color(1, 1, 1, 1);
    const engine::Color startColor(base.r, base.g, base.b, 0);
    bool towardsBlink = true;
    for (float phase : kBombBlinkPhases) {
        // Without a material the fades are skipped along with their time.
        if (ZombieMaterial()) co_await FadeColor(towardsBlink ? revivalChangeColor : base, phase);
        towardsBlink = !towardsBlink;
    }
    co_await engine::WaitForSeconds(0.1f);
    // Alpha 0 takes the body out of sight before the bomb and the effect appear.
    SetColor(startColor);
    engine::Transform* bomb = transform().Find("Bomb");
    if (bomb) bomb->gameObject().SetActive(true);
    if (engine::GameObject* effect = Common::ResourceLoad<engine::GameObject>("Prefabs/Effect/Zombie_Bomb_Effect")) {
        engine::GameObject* made = engine::Instantiate(effect, &transform());
        made->transform().SetLocalRotation(engine::Quaternion::identity());
        made->transform().SetLocalPosition(kBombEffectPosition);
        made->transform().SetLocalScale(kBombEffectScale);
    }
    co_await engine::WaitForSeconds(0.1f);
    SoundManager::Instance()->PlaySFX("std_zombie_bomb");
    // Switched off again before the zombie goes back to the pool, since the same object is used
    // again.
    if (bomb) bomb->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(0.9f);
    ReturnToPool();
}

// --- Revival --------------------------------------------------------------------------------

engine::Co ZombieMoveController::Revival() {
    engine::AnimationClip* walk = walkAnim.get();
    engine::AnimationClip* death = deathAnim.get();
    if (walk && anim) anim->Stop(walk->name());
    // Set before the first wait, so that the next deadly hit leads to StartDeath and not to a
    // second revival.
    isRevival = true;
    isRevivalAnimPlaing = true;
    waiting = true;
    // Paused, not killed as in Die, because the zombie walks on along the same path after Resume.
    if (engine::PathTween* t = tween.get()) t->Pause();
    if (death && anim) {
        if (engine::AnimationState* state = anim->GetState(death->name())) state->speed = deathAnimSpeed;
        anim->Play(death->name());
    }
    co_await engine::WaitForSeconds(kRevivalLieSeconds);

    ChangeSpeed(speed * revivalWalkSpeed);
    // Set, not added, so damage beyond the first life does not carry over: a defaultHp of 100
    // gives 50.
    hp = defaultHp * kRevivalHpShare;
    walkAnimSpeed *= revivalAnimSpeed;
    if (walk && anim)
        if (engine::AnimationState* state = anim->GetState(walk->name())) state->speed = walkAnimSpeed;
    if (death && anim)
        if (engine::AnimationState* state = anim->GetState(death->name())) {
            // Getting up is the death clip played backwards. It has to start from its end; at time
            // 0 a negative speed would have nothing left to play.
            state->speed = -deathAnimSpeed;
            state->SetTime(state->length());
            anim->Play(death->name());
        }
    // The tint grows while the zombie gets up, and walking waits for it. It stays on until
    // UndoRevival takes it off.
    co_await FadeColor(revivalChangeColor, kRevivalTintSeconds);

    isRevivalAnimPlaing = false;
    Resume();
    isHitTNT = false;
    tntHitCount = 0;
}

}  // namespace game
