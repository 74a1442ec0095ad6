// Drives the UI the way a player does, through real touch events at an object's place on the
// screen: tests and the playtest driver press, release, click and drag UI objects by path and
// read labels. Events go into the headless backend and take effect on the next frame.
#pragma once

#include "engine/backend/headless/headless_backend.h"
#include "engine/math/vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class UiDriver {
public:
    // `step` runs frames (the driver steps between the parts of a drag).
    UiDriver(HeadlessBackend& backend, std::function<void(int frames)> step)
        : backend_(backend), step_(std::move(step)) {}

    // The centre of the object's touch box (else its widget) on the screen of the UI camera that
    // shows it; nothing when no UI camera does.
    static std::optional<Vector2> ScreenPointOf(const GameObject& object);
    // An active object by path ("UI Root/Panel/Button"); null when there is none.
    static GameObject* FindObject(std::string_view path);
    // The text of the label on the object at `path`; nothing when there is none.
    static std::optional<std::string> LabelText(std::string_view path);

    // Each returns false (and sends nothing) when the object is missing or not on a UI screen.
    bool Press(std::string_view path, int touchId = 0);
    bool Release(std::string_view path, int touchId = 0);
    // Press and release in one frame's events, then the two frames that deliver them.
    bool Click(std::string_view path, int touchId = 0);
    // Down on the object, `moves` moves of delta / moves, one frame each, up, and one frame.
    bool Drag(std::string_view path, Vector2 screenDelta, int moves = 5, int touchId = 0);

    // Raw touches at screen points.
    void TouchDown(Vector2 point, int touchId = 0);
    void TouchMove(Vector2 point, int touchId = 0);
    void TouchUp(Vector2 point, int touchId = 0);

private:
    void Send(BackendEvent::Type type, Vector2 point, int touchId);

    HeadlessBackend& backend_;
    std::function<void(int)> step_;
};

}  // namespace engine
