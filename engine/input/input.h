// Touches with phases, the primary pointer, and keys, as the backend or a test feeds them.
// State is gathered at the start of each frame from that frame's events: a touch that began
// this frame reads Began, one that ended reads Ended for exactly one frame (a tap within one
// frame's events reaches the world over two: the world holds its release back a frame).
//
// The primary pointer goes down when a touch begins while none is down and up when the last
// touch ends ("the screen is pressed"); it is what the mouse-button queries answer.
#pragma once

#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Key codes of the keys the desktop maps; Escape is the phone's back key.
enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    Mouse0 = 323, Mouse1, Mouse2,
};

// "space", "escape", "r", "1", "left", "f5"... (the key map file's names); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Button 0 is the primary pointer; other buttons are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position while down, else the last hover position.
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
};

// Turns the frame's backend events into the state Input reads. One per world.
class InputSystem : public WorldSystem {
public:
    int order() const override { return -1000; }  // before anything reads input
    void OnEvent(const BackendEvent& event) override;

    // Starts a new frame's state; runs before the frame's events are dispatched.
    void BeginFrame();

    struct State {
        std::vector<Touch> touches;
        std::vector<int> keysHeld, keysDown, keysUp;
        int primaryFinger = -1;
        bool primaryDown = false, primaryPressedThisFrame = false, primaryReleasedThisFrame = false;
        Vector2 pointer;
        int frame = -1;
    };
    const State& state();

private:
    void Touched(int finger, TouchPhase phase, Vector2 position);
    State state_;
};

}  // namespace engine
