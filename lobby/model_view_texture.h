// The picture of the Weapon tab's 3D preview: a UI texture that shows what the preview stand's
// camera sees. While the picture shows, the camera draws into a render texture of the picture's
// size on the screen; while it is hidden the camera rests.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/ui_texture.h"

namespace game {

class ModelViewTexture : public engine::Behaviour {
public:
    engine::Ptr<engine::Camera> modelCamera;

    static void Describe(engine::TypeInfo<ModelViewTexture>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The picture's size in screen pixels, so the preview is drawn as sharp as it shows.
    void FitTextureToScreen();

    std::unique_ptr<engine::RenderTexture> texture_;
};

}  // namespace game
