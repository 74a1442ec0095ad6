/*
 * Shows a hit effect at the point of a shot by reusing a hidden one from the pool of its kind, or
 * creating one when all are in use. The three public calls differ in the pool and template they
 * hand to Show, which does the work. Awake puts a first effect into each pool, so the first hit
 * need not load anything.
 */
#include "battle/bullet_hit_effect_controller.h"

#include "foundation/startup/common.h"
#include "foundation/util/auto_deactive.h"
#include "foundation/util/persistent_instance.h"

namespace game {

void BulletHitEffectController::Describe(engine::TypeInfo<BulletHitEffectController>& t) {
    t.Field("headHitEffects", &BulletHitEffectController::headHitEffects)
        .Field("bodyHitEffects", &BulletHitEffectController::bodyHitEffects)
        .Field("rockHitEffects", &BulletHitEffectController::rockHitEffects);
}

BulletHitEffectController* BulletHitEffectController::Instance() {
    return PersistentInstance(_instance, "BulletHitEffectController");
}

void BulletHitEffectController::Awake() {
    // Each pool starts with at most one effect. A template that fails to load leaves its pool
    // empty, and Show tries to load it again at the next hit.
    headHitEffects.clear();
    bodyHitEffects.clear();
    rockHitEffects.clear();
    if (engine::GameObject* effect = CreateEffect(kHeadHitEffectPath)) headHitEffects.push_back(effect);
    if (engine::GameObject* effect = CreateEffect(kBodyHitEffectPath)) bodyHitEffects.push_back(effect);
    if (engine::GameObject* effect = CreateEffect(kRockHitEffectPath)) rockHitEffects.push_back(effect);
}

void BulletHitEffectController::OnDestroy() {
    // A second controller that is destroyed must not clear the reference to the one in use.
    if (_instance.get() == this) _instance = nullptr;
}

// A hidden effect under the controller, facing back towards the player.
engine::GameObject* BulletHitEffectController::CreateEffect(std::string_view templatePath) {
    auto* prefab = Common::ResourceLoad<engine::GameObject>(templatePath);
    if (!prefab) return nullptr;
    engine::GameObject* effect = engine::Instantiate(prefab, engine::Vector3::zero(),
                                                     engine::Quaternion::Euler(0, 180, 0), &transform());
    effect->SetActive(false);
    // The template's own delay, if any, must not hide the effect in the middle of its first showing.
    if (auto* deactive = effect->GetComponent<AutoDeactive>()) deactive->CancelInvoke();
    return effect;
}

void BulletHitEffectController::Show(std::vector<engine::Ptr<engine::GameObject>>& pool,
                                     std::string_view templatePath, float delayTime, engine::Vector3 position) {
    engine::GameObject* effect = nullptr;
    for (const engine::Ptr<engine::GameObject>& pooled : pool) {
        // Hidden means free. With two effects still showing, a third hit finds none and adds a
        // third to the pool.
        if (pooled && !pooled->activeSelf()) {
            effect = pooled.get();
            break;
        }
    }
    if (!effect) {
        effect = CreateEffect(templatePath);
        // Without a template the hit goes unshown, and no null entry gets into the pool.
        if (!effect) return;
        pool.push_back(effect);
    }
    // Place and delay are set while the effect is still hidden, so whatever starts on activation
    // already works with this hit's values and not with those of the last one.
    effect->transform().SetPosition(position);
    if (auto* deactive = effect->GetComponent<AutoDeactive>()) deactive->delayTime = delayTime;
    effect->SetActive(true);
}

void BulletHitEffectController::OnHeadHitEffect(float delayTime, engine::Vector3 position) {
    Show(headHitEffects, kHeadHitEffectPath, delayTime, position);
}

void BulletHitEffectController::OnBodyHitEffect(float delayTime, engine::Vector3 position) {
    Show(bodyHitEffects, kBodyHitEffectPath, delayTime, position);
}

void BulletHitEffectController::OnRockHitEffect(float delayTime, engine::Vector3 position) {
    Show(rockHitEffects, kRockHitEffectPath, delayTime, position);
}

}  // namespace game
