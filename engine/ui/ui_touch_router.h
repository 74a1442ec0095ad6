// Follows each touch from down to up and tells the objects it meets by name: OnPress, OnClick,
// OnDragStart, OnDrag, OnDragEnd and OnHover (see ui_camera.h). Several touches run at once,
// each on its own object.
#pragma once

#include "engine/backend/backend.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_layout.h"

#include <vector>

namespace engine {

class UiTouchRouter {
public:
    void OnEvent(const BackendEvent& event, const UiLayout& layout);
    void Clear();

    // The topmost touchable object at a screen point, with the camera that shows it.
    static const UiHitTarget* HitTest(const UiLayout& layout, Vector2 screenPoint);

    const UiTouch* current() const { return current_; }
    GameObject* hovered() const { return hovered_.get(); }
    bool anyPressed() const;
    const std::vector<UiTouch>& touches() const { return touches_; }

private:
    void Down(int id, Vector2 position, const UiLayout& layout);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position, bool cancelled, const UiLayout& layout);
    void Hover(Vector2 position, const UiLayout& layout);
    void Send(UiTouch& touch, GameObject* target, const char* method, const Value& arg = {});
    UiTouch* Find(int id);

    std::vector<UiTouch> touches_;
    const UiTouch* current_ = nullptr;
    Ptr<GameObject> hovered_;
};

}  // namespace engine
