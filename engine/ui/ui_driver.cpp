/*
 * Plays touches on UI objects by turning a path into an object, the object into a screen point,
 * and the point into an event pushed to the headless backend. Press and Release only queue their
 * event, while Click and Drag also run frames through step_, if one was given. A path that leads
 * to no screen point sends nothing.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"

namespace engine {

std::optional<Vector2> UiDriver::ScreenPointOf(const GameObject& object) {
    // Root scales affect where objects stand, so they are refreshed first; otherwise the point
    // could come from an outdated scale.
    if (UISystem* ui = UISystem::Current())
        for (const Ptr<UIRoot>& root : ui->roots())
            if (root) root->UpdateScale();
    Camera* camera = FindUiCameraFor(object);
    if (!camera) return std::nullopt;
    // Stays at the object's origin when it has neither a box collider nor a widget.
    Vector3 local;
    if (const BoxCollider* box = object.GetComponent<BoxCollider>())
        local = box->center();
    else if (const UIWidget* widget = object.GetComponent<UIWidget>())
        local = Vector3(widget->localRect().center().x, widget->localRect().center().y, 0);
    const Vector3 screen = camera->WorldToScreenPoint(object.transform().TransformPoint(local));
    return Vector2(screen.x, screen.y);
}

GameObject* UiDriver::FindObject(std::string_view path) { return GameObject::Find(path); }

std::optional<std::string> UiDriver::LabelText(std::string_view path) {
    GameObject* object = FindObject(path);
    UILabel* label = object ? object->GetComponent<UILabel>() : nullptr;
    if (!label) return std::nullopt;
    return label->text();
}

void UiDriver::Send(BackendEvent::Type type, Vector2 point, int touchId) {
    BackendEvent e;
    e.type = type;
    e.touchId = touchId;
    e.x = point.x;
    e.y = point.y;
    backend_.Push(e);
}

void UiDriver::TouchDown(Vector2 point, int touchId) { Send(BackendEvent::Type::TouchDown, point, touchId); }
void UiDriver::TouchMove(Vector2 point, int touchId) { Send(BackendEvent::Type::TouchMove, point, touchId); }
void UiDriver::TouchUp(Vector2 point, int touchId) { Send(BackendEvent::Type::TouchUp, point, touchId); }

bool UiDriver::Press(std::string_view path, int touchId) {
    GameObject* object = FindObject(path);
    const auto point = object ? ScreenPointOf(*object) : std::nullopt;
    if (!point) return false;
    TouchDown(*point, touchId);
    return true;
}

bool UiDriver::Release(std::string_view path, int touchId) {
    GameObject* object = FindObject(path);
    const auto point = object ? ScreenPointOf(*object) : std::nullopt;
    if (!point) return false;
    TouchUp(*point, touchId);
    return true;
}

bool UiDriver::Click(std::string_view path, int touchId) {
    if (!Press(path, touchId)) return false;
    // No frame runs between the two calls, so both events are queued together.
    Release(path, touchId);
    if (step_) step_(2);
    return true;
}

bool UiDriver::Drag(std::string_view path, Vector2 screenDelta, int moves, int touchId) {
    GameObject* object = FindObject(path);
    const auto start = object ? ScreenPointOf(*object) : std::nullopt;
    if (!start) return false;
    // At least one move, which also keeps the division below from dividing by zero.
    moves = std::max(1, moves);
    TouchDown(*start, touchId);
    // Gives the press its own frame before the first move arrives.
    if (step_) step_(1);
    for (int i = 1; i <= moves; ++i) {
        // Each point is measured from the start, so rounding does not build up. A delta of 100 in
        // 5 moves visits 20, 40, 60, 80 and 100, and the release then happens at that last point.
        TouchMove(*start + screenDelta * (static_cast<float>(i) / static_cast<float>(moves)), touchId);
        if (step_) step_(1);
    }
    TouchUp(*start + screenDelta, touchId);
    if (step_) step_(1);
    return true;
}

}  // namespace engine
