// Marks a camera as a UI camera: it draws the widgets on the layers of its culling mask (over
// the 3D scene, by camera depth) and routes touches to them. Each touch goes to the topmost
// object with a box collider under it, by panel depth and then widget depth, and gets OnPress
// (true, then false), OnClick when released over the same object, OnDragStart, OnDrag (the
// move in screen pixels, a Vector2), OnDragEnd, and OnHover from a desktop pointer, all sent by
// name to every component of that object that has the method.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/math/vector2.h"

namespace engine {


struct UiTouch {
    int id = 0;
    Vector2 position;        // screen pixels
    Vector2 startPosition;   // where it went down
    Vector2 delta;           // screen pixels since the last event
    Ptr<GameObject> pressed; // what it went down on
    Ptr<Camera> camera;      // the UI camera that saw it go down
    bool dragStarted = false;
    float travelled = 0;     // screen pixels moved since it went down
};

class UICamera : public Behaviour {
public:
    // Screen pixels a touch moves before it drags, and after which it no longer clicks.
    float dragThreshold = 8;
    float clickThreshold = 40;

    Camera* camera() const;

    // The touch being handled while an event is sent; null outside of event handling.
    static const UiTouch* currentTouch();
    static int currentTouchId() { return currentTouch() ? currentTouch()->id : -1; }
    // The object under the desktop pointer.
    static GameObject* hoveredObject();
    // Whether any touch that is down now went down on a UI object.
    static bool isOverUI();

    static void Describe(TypeInfo<UICamera>& t) {
        t.Field("dragThreshold", &UICamera::dragThreshold).Field("clickThreshold", &UICamera::clickThreshold);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
