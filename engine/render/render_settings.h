// The scene's ambient light and fog: one RenderSettings component in a scene (the first enabled
// one counts); a scene without one has a dim grey ambient light and no fog.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"
#include "engine/render/render_frame.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // The settings in force; null when no scene has any.
    static RenderSettings* Current();

    static void Describe(TypeInfo<RenderSettings>& t) {
        t.Field("ambientLight", &RenderSettings::ambientLight)
            .Field("fog", &RenderSettings::fog)
            .Field("fogMode", &RenderSettings::fogMode)
            .Field("fogColor", &RenderSettings::fogColor)
            .Field("fogDensity", &RenderSettings::fogDensity)
            .Field("fogStartDistance", &RenderSettings::fogStartDistance)
            .Field("fogEndDistance", &RenderSettings::fogEndDistance);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
