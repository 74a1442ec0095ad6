// The top of a UI tree: maps design pixels to the UI camera's orthographic world (the camera,
// a child of the root, shows two world units of height), fitting a design size to the screen's
// width or height as the game chooses, and rescaling by itself when the screen size changes.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class UIRoot : public Behaviour {
public:
    int manualWidth = 1280;
    int manualHeight = 720;
    // Fit the design width (the height follows the screen's shape), the design height, or, with
    // both, whichever keeps the whole design on screen. With neither the design height is used.
    bool fitWidth = false;
    bool fitHeight = true;

    // Design pixels that the screen's height shows now.
    int activeHeight() const;
    // Design pixels per screen pixel.
    float pixelSizeAdjustment() const;
    // Applies the fit to the root's scale; the UI system calls it every frame.
    void UpdateScale();

    static void Describe(TypeInfo<UIRoot>& t) {
        t.Field("manualWidth", &UIRoot::manualWidth)
            .Field("manualHeight", &UIRoot::manualHeight)
            .Field("fitWidth", &UIRoot::fitWidth)
            .Field("fitHeight", &UIRoot::fitHeight)
            .Method("UpdateScale", &UIRoot::UpdateScale);
    }

protected:
    void Awake() override { UpdateScale(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
