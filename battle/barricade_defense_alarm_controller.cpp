/*
 * Pulses up to three alarm lights between their own colour and changeColor, then hides them.
 * StartAlarm is a coroutine that does the whole sequence: it shows the lights, remembers their
 * colours, fades them frame by frame and puts the colours back at the end. The remembered colours
 * live in the coroutine itself, so the controller keeps no state between alarms.
 */
#include "battle/barricade_defense_alarm_controller.h"

#include <array>

#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
constexpr int kHalfCycles = 6;
constexpr float kHideDelaySeconds = 0.1f;

// One light with the colour to return to. Paint looks the renderer up again on each call, so an
// entry left empty, or one whose renderer has gone, is skipped.
struct Light {
    engine::Ptr<engine::MeshRenderer> renderer;
    engine::Color startColor;

    void Paint(engine::Color color) const {
        if (engine::MeshRenderer* r = renderer.get())
            if (engine::Material* material = r->material()) material->SetColor(color);
    }
};
}  // namespace

void BarricadeDefenseAlarmController::ShowLights(bool shown) {
    for (const engine::Ptr<engine::GameObject>* light : {&alarmObjectLeft, &alarmObjectCenter, &alarmObjectRight})
        if (engine::GameObject* object = light->get()) object->SetActive(shown);
}

engine::Co BarricadeDefenseAlarmController::StartAlarm() {
    ShowLights(true);
    std::array<Light, 3> lights;
    bool everyLightLit = true;
    const engine::Ptr<engine::GameObject>* objects[] = {&alarmObjectLeft, &alarmObjectCenter, &alarmObjectRight};
    for (size_t i = 0; i < lights.size(); ++i) {
        engine::GameObject* object = objects[i]->get();
        engine::MeshRenderer* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
        engine::Material* material = renderer ? renderer->material() : nullptr;
        // A light without a usable material keeps its empty entry, and the alarm goes on with the
        // others at the shortened pace set by everyLightLit.
        if (!material) {
            everyLightLit = false;
            continue;
        }
        lights[i] = Light{renderer, material->color()};
    }

    // Six halves make three pulses: even ones fade towards changeColor, odd ones back, so the last
    // half heads for the start colour.
    for (int half = 0; half < kHalfCycles; ++half) {
        const bool towardsAlarm = half % 2 == 0;
        const float start = engine::Time::time();
        for (;;) {
            co_await engine::WaitForEndOfFrame();
            const float elapsed = engine::Time::time() - start;
            // With a lerpDuration of 0.5, an elapsed 0.25 gives t = 0.5. A duration of zero or
            // less gives 1 without dividing, and each half then lasts one frame.
            const float t = engine::Mathf::Clamp01(lerpDuration > 0 ? elapsed / lerpDuration : 1.0f);
            for (const Light& light : lights) {
                const engine::Color from = towardsAlarm ? light.startColor : changeColor;
                const engine::Color to = towardsAlarm ? changeColor : light.startColor;
                light.Paint(engine::Color::Lerp(from, to, t));
            }
            // If any light is missing, every half ends after its first frame, so the whole pulse
            // takes only six frames.
            if (!everyLightLit || elapsed >= lerpDuration) break;
        }
    }
    co_await engine::WaitForSeconds(kHideDelaySeconds);
    // Fades cut short after one frame can leave a colour in between, so the start colours are set
    // outright before the lights are hidden.
    for (const Light& light : lights) light.Paint(light.startColor);
    ShowLights(false);
}

void BarricadeDefenseAlarmController::Describe(engine::TypeInfo<BarricadeDefenseAlarmController>& t) {
    t.Field("alarmObjectLeft", &BarricadeDefenseAlarmController::alarmObjectLeft)
        .Field("alarmObjectCenter", &BarricadeDefenseAlarmController::alarmObjectCenter)
        .Field("alarmObjectRight", &BarricadeDefenseAlarmController::alarmObjectRight)
        .Field("lerpDuration", &BarricadeDefenseAlarmController::lerpDuration)
        .Field("changeColor", &BarricadeDefenseAlarmController::changeColor);
}

}  // namespace game
