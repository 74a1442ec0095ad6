/*
 * Draws a model camera's view into a texture owned here and shows it through the UITexture on the
 * same object. OnEnable sizes the texture before giving it to the camera, and OnDisable stops the
 * camera but keeps the texture for the next showing. OnDestroy detaches camera and picture, since
 * texture_ then frees what they point to.
 */
#include "lobby/model_view_texture.h"

#include <cmath>

#include "engine/ui/ui_root.h"

namespace game {

void ModelViewTexture::OnEnable() {
    FitTextureToScreen();
    if (engine::Camera* camera = modelCamera.get()) {
        camera->targetTexture = texture_.get();
        camera->SetEnabled(true);
    }
}

void ModelViewTexture::OnDisable() {
    if (engine::Camera* camera = modelCamera.get()) camera->SetEnabled(false);
}

void ModelViewTexture::OnDestroy() {
    if (engine::Camera* camera = modelCamera.get()) camera->targetTexture = nullptr;
    if (auto* picture = GetComponent<engine::UITexture>()) picture->SetMainTexture(nullptr);
}

void ModelViewTexture::FitTextureToScreen() {
    auto* picture = GetComponent<engine::UITexture>();
    if (!picture) return;
    const engine::UIRoot* root = GetComponentInParent<engine::UIRoot>();
    // Design units per screen pixel, or 1 without a usable root: a picture 600 wide at 1.5 gets a
    // texture 400 pixels wide.
    const float designPerPixel = root && root->pixelSizeAdjustment() > 0 ? root->pixelSizeAdjustment() : 1.0f;
    const int width = static_cast<int>(std::lround(static_cast<float>(picture->width()) / designPerPixel));
    const int height = static_cast<int>(std::lround(static_cast<float>(picture->height()) / designPerPixel));
    if (!texture_ || texture_->width() != width || texture_->height() != height) {
        // The picture must not hold the old texture while it goes.
        picture->SetMainTexture(nullptr);
        if (modelCamera) modelCamera->targetTexture = nullptr;
        texture_ = std::make_unique<engine::RenderTexture>(width, height);
    }
    picture->SetMainTexture(texture_.get());
}

void ModelViewTexture::Describe(engine::TypeInfo<ModelViewTexture>& t) {
    t.Field("modelCamera", &ModelViewTexture::modelCamera);
}

}  // namespace game
