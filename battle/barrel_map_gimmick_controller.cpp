/*
 * Runs a barrel from its first hit to its explosion and back to its starting state. HitGimmick
 * takes off hit points and starts a short flash; at zero it starts BlowUp, which blinks the
 * barrel, swaps it for the blast object and, for a Stop barrel, shows an overlay. isGimmickBomb
 * blocks further hits from the start of BlowUp until GimmickReset clears it. The colour effects
 * share one material, which Awake looks up.
 */
#include "battle/barrel_map_gimmick_controller.h"

#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/tween_scale.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/util/ui_helper.h"

namespace game {

namespace {
const engine::Color kHitEmission{0.5f, 0.5f, 0.5f, 0.5f};
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
constexpr float kHitFlashSeconds = 0.05f;
// Seconds per fade, alternately to red and to black, 1.1 in all. The even count makes the last
// fade end on black.
constexpr float kBlinkHalfCycles[] = {0.1f, 0.1f, 0.15f, 0.15f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
constexpr float kBlastSeconds = 1.0f;
constexpr float kOverlayHideSeconds = 0.2f;

void SetShown(const engine::Ptr<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Every type other than Stop uses the plastic barrel, including the default Size.
engine::Transform* MapGimmickController::BarrelMesh() const {
    if (!gimmickObject) return nullptr;
    return gimmickObject->transform().Find(gimmickType == MapGimmickType::Stop ? "Barrel_Blue_LOD0" : "Barrel_Plastic_LOD0");
}

// If the mesh or its renderer is missing, target_Material stays empty and SetEmission does
// nothing, but the barrel can still be hit and explode.
void MapGimmickController::Awake() {
    if (engine::Transform* mesh = BarrelMesh())
        if (auto* renderer = mesh->gameObject().GetComponent<engine::MeshRenderer>()) target_Material = renderer->material();
}

void MapGimmickController::SetEmission(engine::Color color) {
    if (engine::Material* material = target_Material.get()) material->SetColor(engine::Material::kEmissionColor, color);
}

// With 100 hit points and hits of 40, hp goes 60, 20, -20, and the third hit starts the explosion.
// That last hit still flashes as well.
void MapGimmickController::HitGimmick(float damege) {
    if (isGimmickBomb) return;
    hp -= damege;
    StartCoroutine(HitFlash());
    if (hp <= 0) StartCoroutine(BlowUp());
}

engine::Co MapGimmickController::HitFlash() {
    SetEmission(kHitEmission);
    co_await engine::WaitForSeconds(kHitFlashSeconds);
    SetEmission(kBlack);
}

engine::Co MapGimmickController::BlowUp() {
    isGimmickBomb = true;
    bool towardsRed = true;
    for (float duration : kBlinkHalfCycles) {
        const engine::Color from = towardsRed ? kBlack : kRed;
        const engine::Color to = towardsRed ? kRed : kBlack;
        const float start = engine::Time::time();
        for (;;) {
            co_await engine::WaitForEndOfFrame();
            // Without a material each fade ends after one frame, so the explosion still follows,
            // about ten frames later.
            if (!target_Material) break;
            const float elapsed = engine::Time::time() - start;
            // Clamping makes the last step land exactly on `to`, however late the frame comes.
            // Halfway through a 0.1 second fade, at 0.05, the colour is half red.
            SetEmission(engine::Color::Lerp(from, to, engine::Mathf::Clamp01(elapsed / duration)));
            if (elapsed >= duration) break;
        }
        towardsRed = !towardsRed;
    }
    SoundManager::Instance()->PlaySFX("std_tnt_explosive");
    SetShown(bombObject, true);
    SetShown(gimmickObject, false);
    // Runs as a separate coroutine because the overlay stays for stopTime, 3 seconds by default,
    // while the blast object is hidden after 1.
    if (gimmickType == MapGimmickType::Stop) StartCoroutine(StopOverlay());
    co_await engine::WaitForSeconds(kBlastSeconds);
    SetEmission(kBlack);
    SetShown(bombObject, false);
}

engine::Co MapGimmickController::StopOverlay() {
    engine::GameObject* overlay = stopBlooodObject.get();
    if (!overlay) co_return;
    UIHelper::ResetForwardTweener(overlay, true);
    overlay->SetActive(true);
    co_await engine::WaitForSeconds(stopTime);
    UIHelper::ResetReverseTweener(stopBlooodObject.get(), true);
    // The overlay stays active a little longer so that its reverse tween has time to play.
    co_await engine::WaitForSeconds(kOverlayHideSeconds);
    SetShown(stopBlooodObject, false);
}

void MapGimmickController::GimmickReset() {
    if (engine::Transform* mesh = BarrelMesh())
        if (auto* scaleTween = mesh->gameObject().GetComponent<engine::TweenScale>()) {
            // Stops the scale tween and jumps to its end size, so a barrel reset in mid-tween does
            // not stay at an in-between scale.
            scaleTween->SetEnabled(false);
            mesh->SetLocalScale(scaleTween->to);
        }
    isGimmickBomb = false;
    hp = defaultHp;
    SetShown(bombObject, false);
    SetShown(gimmickObject, true);
    if (gimmickType == MapGimmickType::Stop) SetShown(stopBlooodObject, false);
}

// target_Material and isGimmickBomb are left out: they are run-time state, set by Awake, BlowUp
// and GimmickReset.
void MapGimmickController::Describe(engine::TypeInfo<MapGimmickController>& t) {
    t.Field("gimmickObject", &MapGimmickController::gimmickObject)
        .Field("bombObject", &MapGimmickController::bombObject)
        .Field("stopBlooodObject", &MapGimmickController::stopBlooodObject)
        .Field("gimmickType", &MapGimmickController::gimmickType)
        .Field("defaultHp", &MapGimmickController::defaultHp)
        .Field("hp", &MapGimmickController::hp)
        .Field("stopTime", &MapGimmickController::stopTime)
        .Method("HitGimmick", &MapGimmickController::HitGimmick)
        .Method("GimmickReset", &MapGimmickController::GimmickReset);
}

}  // namespace game
