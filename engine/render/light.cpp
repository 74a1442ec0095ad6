/*
 * Enters lights and render settings in the current render system when enabled and takes them out
 * when disabled; without a system nothing happens. RenderSettings::Current reads the settings list
 * back.
 */
#include "engine/render/light.h"

#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddLight(this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveLight(this);
}

RenderSettings* RenderSettings::Current() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return nullptr;
    // The first live entry wins, so with several settings enabled the list order decides.
    for (const Ptr<RenderSettings>& settings : system->settings())
        if (settings) return settings.get();
    return nullptr;
}

void RenderSettings::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddSettings(this);
}

void RenderSettings::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveSettings(this);
}

}  // namespace engine
