// A light: directional (shining along its object's forward axis; position does not matter) or
// point (from its object's position, fading out at `range`).
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"
#include "engine/render/render_frame.h"

namespace engine {

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;

    static void Describe(TypeInfo<Light>& t) {
        t.Field("lightType", &Light::type)  // "type" names the component in a file
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
