// Places its object at a side or corner of the screen (or of a container widget), plus a
// relative offset (fractions of that rectangle) and a pixel offset in design pixels. It runs
// when enabled; with runOnlyOnce (the default) it then turns itself off, so enabling it again
// re-anchors (after a screen size change, say).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace engine {


ENGINE_ENUM(UIAnchorSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center)

class UIAnchor : public Behaviour {
public:
    UIAnchorSide side = UIAnchorSide::Center;
    Ptr<Camera> uiCamera;        // none: the UI camera that shows this object's layer
    Ptr<GameObject> container;   // none: the camera's screen rectangle
    Vector2 relativeOffset;
    Vector2 pixelOffset;
    bool runOnlyOnce = true;

    // Places the object now.
    void Run();

    static void Describe(TypeInfo<UIAnchor>& t) {
        t.Field("side", &UIAnchor::side)
            .Field("uiCamera", &UIAnchor::uiCamera)
            .Field("container", &UIAnchor::container)
            .Field("relativeOffset", &UIAnchor::relativeOffset)
            .Field("pixelOffset", &UIAnchor::pixelOffset)
            .Field("runOnlyOnce", &UIAnchor::runOnlyOnce)
            .Method("Run", &UIAnchor::Run);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The UI camera whose culling mask holds `object`'s layer; null when none does.
Camera* FindUiCameraFor(const GameObject& object);

}  // namespace engine
