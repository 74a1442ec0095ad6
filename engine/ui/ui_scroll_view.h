// Drags the content of a clipped panel horizontally or vertically, carries on with momentum
// after the release and springs back inside the window. Children with a UIDragScrollView pass
// their drags on to it. The drag amount says where the content stands: 0 shows its left (top)
// edge, 1 its right (bottom) edge.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UIPanel;

ENGINE_ENUM(UIScrollMovement, Horizontal, Vertical, Unrestricted)
ENGINE_ENUM(UIScrollDragEffect, None, Momentum, MomentumAndSpring)

class UIScrollView : public Behaviour {
public:
    UIScrollMovement movement = UIScrollMovement::Horizontal;
    UIScrollDragEffect dragEffect = UIScrollDragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    float momentumAmount = 35;

    UIPanel* panel() const;
    bool isDragging() const { return pressed_; }
    Vector2 momentum() const { return velocity_; }

    // The content's extent in the panel's local pixels (every widget below the panel).
    Bounds bounds() const;
    void SetDragAmount(float x, float y);
    Vector2 dragAmount() const;
    // Puts the content's top left corner in the window's top left corner and stops any motion.
    void ResetPosition();
    // Moves the content by `offset` (the panel's parent space) and keeps the window in place.
    void MoveRelative(Vector3 offset);
    // Pulls the content back inside the window, springing or at once; false when it was inside.
    bool RestrictWithinBounds(bool instant);

    // Run when the player lets go after a drag.
    int AddDragFinished(std::function<void()> listener);
    void RemoveDragFinished(int id);

    // Touch messages, also passed on by UIDragScrollView.
    void OnPress(bool down);
    void OnDrag(Vector2 screenDelta);

    static void Describe(TypeInfo<UIScrollView>& t) {
        t.Field("movement", &UIScrollView::movement)
            .Field("dragEffect", &UIScrollView::dragEffect)
            .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
            .Field("momentumAmount", &UIScrollView::momentumAmount)
            .Method("ResetPosition", &UIScrollView::ResetPosition)
            .Method("OnPress", &UIScrollView::OnPress)
            .Method("OnDrag", &UIScrollView::OnDrag);
    }

protected:
    void Update() override;

private:
    Vector3 ConstrainOffset() const;
    void StopSpring();
    void NotifyDragFinished();

    bool pressed_ = false;
    bool dragged_ = false;
    Vector2 velocity_;  // parent-space pixels per second
    std::vector<std::pair<int, std::function<void()>>> dragFinished_;
    int nextListenerId_ = 1;
};

// On an item inside a scroll view: its presses and drags move the scroll view.
class UIDragScrollView : public Behaviour {
public:
    Ptr<UIScrollView> scrollView;  // none: the nearest one above

    void OnPress(bool down);
    void OnDrag(Vector2 screenDelta);

    static void Describe(TypeInfo<UIDragScrollView>& t) {
        t.Field("scrollView", &UIDragScrollView::scrollView)
            .Method("OnPress", &UIDragScrollView::OnPress)
            .Method("OnDrag", &UIDragScrollView::OnDrag);
    }

private:
    UIScrollView* target();
};

}  // namespace engine
