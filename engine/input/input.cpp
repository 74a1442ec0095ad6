/*
 * Turns backend events into one per-frame State and answers the static Input queries from it.
 * OnEvent and state() both go through BeginFrame, so whichever comes first in a new frame ages the
 * old touches and clears the one-frame flags before anything is added or read. Touch events then
 * update the touch list and the primary pointer together in Touched, and key events keep the held
 * list and the down and up lists in step. Input finds the system through the current world on each
 * query, and the references it returns show live state that later events change.
 */
#include "engine/input/input.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

InputSystem* System() {
    World* world = World::Current();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

// Without a world or an input system the queries read an empty state: no touches, no keys, pointer
// at its default. It is static because callers keep a reference to it.
const InputSystem::State& CurrentState() {
    static const InputSystem::State empty;
    InputSystem* system = System();
    return system ? system->state() : empty;
}

bool Contains(const std::vector<int>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), static_cast<int>(key)) != keys.end();
}

}  // namespace

// Names match in any letter case, since the name is lowered before the lookup. The table goes
// first, then single letters and digits, then function keys.
KeyCode KeyCodeFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::unordered_map<std::string, KeyCode> named = {
        {"space", KeyCode::Space},         {"escape", KeyCode::Escape},     {"return", KeyCode::Return},
        {"enter", KeyCode::Return},        {"tab", KeyCode::Tab},           {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},       {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow},  {"leftshift", KeyCode::LeftShift},
        {"rightshift", KeyCode::RightShift}, {"leftcontrol", KeyCode::LeftControl},
        {"rightcontrol", KeyCode::RightControl}, {"leftalt", KeyCode::LeftAlt}, {"rightalt", KeyCode::RightAlt},
    };
    if (auto it = named.find(n); it != named.end()) return it->second;
    // Letters are consecutive codes from A: "r" is 17 past 'a', so it gives 97 + 17 = 114.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'f') {
        // "f5" gives 282 + 5 - 1 = 286. A word such as "foo" parses as 0 and "f13" is above the
        // range, so both end as None. A lone "f" was already taken as a letter.
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    return KeyCode::None;
}

void InputSystem::BeginFrame() {
    const int frame = Time::frameCount();
    // Only the first call in a frame does the work. Without this check, a second event or query in
    // the same frame would wipe what the first events had recorded.
    if (state_.frame == frame) return;
    state_.frame = frame;
    // Ended touches stay listed through the frame that ended them and leave here, at the start of
    // the next one.
    std::erase_if(state_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : state_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    state_.keysDown.clear();
    state_.keysUp.clear();
    state_.primaryPressedThisFrame = false;
    state_.primaryReleasedThisFrame = false;
    if (state_.touches.empty()) {
        state_.primaryDown = false;
        state_.primaryFinger = -1;
    }
}

const InputSystem::State& InputSystem::state() {
    BeginFrame();
    return state_;
}

// Applies one touch event to the list and the primary pointer. The caller must have begun the
// frame, or the phases and flags set here would be cleared by the next query.
void InputSystem::Touched(int finger, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(state_.touches.begin(), state_.touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    if (phase == TouchPhase::Began) {
        if (it != state_.touches.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled)
            return;  // already down
        // An ended entry of the same finger gives way to the new touch, which keeps the list to
        // one entry per finger.
        if (it != state_.touches.end()) state_.touches.erase(it);
        state_.touches.push_back(Touch{finger, position, Vector2::zero(), TouchPhase::Began});
        if (!state_.primaryDown) {
            state_.primaryDown = true;
            state_.primaryPressedThisFrame = true;
            state_.primaryFinger = finger;
        }
        state_.pointer = position;
        return;
    }
    if (it == state_.touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
    // Deltas add up over a frame: moves from x 10 to 13 and then to 18 leave 3 + 5 = 8, not just
    // the last step.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    if (phase == TouchPhase::Moved) {
        // A touch that begins and moves in one frame still reads Began, so readers do not miss its
        // start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = phase;
        const bool anyLeft = std::any_of(state_.touches.begin(), state_.touches.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        // Lifting one of two fingers releases nothing; the primary pointer goes up with the last
        // live touch, whichever finger that is.
        if (!anyLeft && state_.primaryDown) {
            state_.primaryDown = false;
            state_.primaryReleasedThisFrame = true;
        }
    }
    // While pressed, the pointer follows only the finger that started the press. The second
    // condition lets the final lift place it even when another finger made that lift.
    if (finger == state_.primaryFinger || !state_.primaryDown) state_.pointer = position;
}

void InputSystem::OnEvent(const BackendEvent& e) {
    BeginFrame();
    const Vector2 p(e.x, e.y);
    switch (e.type) {
        case BackendEvent::Type::TouchDown: Touched(e.touchId, TouchPhase::Began, p); break;
        case BackendEvent::Type::TouchMove: Touched(e.touchId, TouchPhase::Moved, p); break;
        case BackendEvent::Type::TouchUp: Touched(e.touchId, TouchPhase::Ended, p); break;
        case BackendEvent::Type::TouchCancel: Touched(e.touchId, TouchPhase::Canceled, p); break;
        case BackendEvent::Type::Hover:
            if (!state_.primaryDown) state_.pointer = p;
            break;
        case BackendEvent::Type::KeyDown:
            // Repeated key-downs for a held key are dropped, so holding a key reports it as down
            // in one frame only.
            if (!Contains(state_.keysHeld, static_cast<KeyCode>(e.key))) {
                state_.keysHeld.push_back(e.key);
                state_.keysDown.push_back(e.key);
            }
            break;
        case BackendEvent::Type::KeyUp:
            if (Contains(state_.keysHeld, static_cast<KeyCode>(e.key))) {
                std::erase(state_.keysHeld, e.key);
                state_.keysUp.push_back(e.key);
            }
            break;
        case BackendEvent::Type::FocusLost:
            // A window that loses focus never hears the key-ups; let go of everything.
            for (int key : state_.keysHeld) state_.keysUp.push_back(key);
            state_.keysHeld.clear();
            break;
        default: break;
    }
}

int Input::touchCount() { return static_cast<int>(CurrentState().touches.size()); }

// An index outside the list gives a default Touch, whose phase is Began, so callers should check
// touchCount first.
Touch Input::GetTouch(int index) {
    const auto& touches = CurrentState().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() { return CurrentState().touches; }

bool Input::GetMouseButton(int button) {
    const auto& s = CurrentState();
    return button == 0 && s.primaryDown;
}
bool Input::GetMouseButtonDown(int button) { return button == 0 && CurrentState().primaryPressedThisFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && CurrentState().primaryReleasedThisFrame; }

Vector3 Input::mousePosition() {
    Vector2 p = CurrentState().pointer;
    return Vector3(p.x, p.y, 0);
}

bool Input::GetKey(KeyCode key) { return Contains(CurrentState().keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return Contains(CurrentState().keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return Contains(CurrentState().keysUp, key); }
bool Input::anyKeyDown() { return !CurrentState().keysDown.empty(); }

}  // namespace engine
