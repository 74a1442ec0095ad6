/*
 * Turns SDL events into engine events. Translate sorts them by type and leaves those that need
 * remembered state to Mouse, Finger and Window. Positions come out in drawable pixels with the
 * origin at the bottom left, using the sizes last given to SetScreen. The left mouse button acts
 * as one touch under the id kMouseTouch, while each finger keeps an id in fingers_ from its press
 * to its release.
 */
#include "engine/backend/sdl/event_translator.h"

#include "engine/input/input.h"

#include <SDL2/SDL.h>

namespace engine {

// Letters and digits keep SDL's code, which is their ASCII value (SDLK_a is 97). F1 to F12 go by
// offset, so F3 is KeyCode::F1 plus 2, which needs those KeyCode values to be consecutive. A key
// with no match gives 0, and Translate drops it.
int EngineKeyFor(int32_t sdlKey) {
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) return sdlKey;
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1);
    switch (sdlKey) {
        case SDLK_BACKSPACE: return static_cast<int>(KeyCode::Backspace);
        case SDLK_TAB: return static_cast<int>(KeyCode::Tab);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return static_cast<int>(KeyCode::Return);
        // SDLK_AC_BACK is the back button of Android phones, so it arrives as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return static_cast<int>(KeyCode::Escape);
        case SDLK_SPACE: return static_cast<int>(KeyCode::Space);
        case SDLK_DELETE: return static_cast<int>(KeyCode::Delete);
        case SDLK_UP: return static_cast<int>(KeyCode::UpArrow);
        case SDLK_DOWN: return static_cast<int>(KeyCode::DownArrow);
        case SDLK_RIGHT: return static_cast<int>(KeyCode::RightArrow);
        case SDLK_LEFT: return static_cast<int>(KeyCode::LeftArrow);
        case SDLK_RSHIFT: return static_cast<int>(KeyCode::RightShift);
        case SDLK_LSHIFT: return static_cast<int>(KeyCode::LeftShift);
        case SDLK_RCTRL: return static_cast<int>(KeyCode::RightControl);
        case SDLK_LCTRL: return static_cast<int>(KeyCode::LeftControl);
        case SDLK_RALT: return static_cast<int>(KeyCode::RightAlt);
        case SDLK_LALT: return static_cast<int>(KeyCode::LeftAlt);
        default: return 0;
    }
}

void EventTranslator::SetScreen(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    // On a dense display the drawable has more pixels than the window: 2560 over 1280 gives 2, so
    // a mouse at window x 100 lands on pixel 200. A window size of 0 leaves the scale at 1 instead
    // of dividing by it.
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
}

BackendEvent EventTranslator::TouchAt(BackendEvent::Type type, int id, float windowX, float windowY) const {
    BackendEvent e;
    e.type = type;
    e.touchId = id;
    e.x = windowX * scaleX_;
    // Window y runs down from the top and engine y up from the bottom: y 100 at scale 2 in a
    // drawable 1440 high becomes 1440 - 200 = 1240.
    e.y = static_cast<float>(drawableHeight_) - windowY * scaleY_;
    return e;
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<BackendEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: {
            BackendEvent e;
            e.type = BackendEvent::Type::Quit;
            out.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: Mouse(event, out); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: Finger(event, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;  // a held key is one press to the engine
            int key = EngineKeyFor(event.key.keysym.sym);
            if (!key) break;
            BackendEvent e;
            e.type = event.type == SDL_KEYDOWN ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
            e.key = key;
            out.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT: Window(event, out); break;
        // Taken on the way out and not after it, since a phone may stop running the app once it is
        // in the background.
        case SDL_APP_WILLENTERBACKGROUND: {
            BackendEvent e;
            e.type = BackendEvent::Type::Pause;
            out.push_back(e);
            break;
        }
        case SDL_APP_DIDENTERFOREGROUND: {
            BackendEvent e;
            e.type = BackendEvent::Type::Resume;
            out.push_back(e);
            break;
        }
        default: break;
    }
}

void EventTranslator::Mouse(const SDL_Event& event, std::vector<BackendEvent>& out) {
    using T = BackendEvent::Type;
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
        // Kept for the cancel that Window sends on focus loss, as that event brings no mouse
        // position.
        mouseX_ = static_cast<float>(event.motion.x);
        mouseY_ = static_cast<float>(event.motion.y);
        out.push_back(TouchAt(mouseDown_ ? T::TouchMove : T::Hover, kMouseTouch, mouseX_, mouseY_));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // This also drops the late release of a press that a focus loss has already cancelled, because
    // mouseDown_ is false by then.
    if (down == mouseDown_) return;  // a release whose press went to another window, and the like
    mouseDown_ = down;
    mouseX_ = static_cast<float>(event.button.x);
    mouseY_ = static_cast<float>(event.button.y);
    out.push_back(TouchAt(down ? T::TouchDown : T::TouchUp, kMouseTouch, mouseX_, mouseY_));
}

// Returns the finger's id, giving it a new one only when it goes down. A move or release of an
// unknown finger gets -1, which Finger drops, and a second press of a known finger keeps its id.
// With ids 1 and 3 taken, the next finger gets 2.
int EventTranslator::FingerTouchId(int64_t finger, bool began) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!began) return -1;
    // The lowest free id, so a finger's id stays small and is reused like a phone's.
    int id = 1;
    auto inUse = [&](int candidate) {
        for (const auto& entry : fingers_)
            if (entry.second == candidate) return true;
        return false;
    };
    while (inUse(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void EventTranslator::Finger(const SDL_Event& event, std::vector<BackendEvent>& out) {
    using T = BackendEvent::Type;
    const SDL_TouchFingerEvent& f = event.tfinger;
    const bool began = event.type == SDL_FINGERDOWN;
    const int id = FingerTouchId(f.fingerId, began);
    if (id < 0) return;
    // Finger positions are 0..1 over the window.
    BackendEvent e;
    e.type = began ? T::TouchDown : event.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
    e.touchId = id;
    // The fractions are scaled by the drawable size itself, so the window scale plays no part: x
    // 0.25 of 2560 is pixel 640, and y 0.25 from the top of 1440 is 1080 from the bottom.
    e.x = f.x * static_cast<float>(drawableWidth_);
    e.y = (1.0f - f.y) * static_cast<float>(drawableHeight_);
    out.push_back(e);
    // Freed only after the release has been sent with the id its press had; from here a new finger
    // can take that id.
    if (event.type == SDL_FINGERUP) fingers_.erase(f.fingerId);
}

void EventTranslator::Window(const SDL_Event& event, std::vector<BackendEvent>& out) {
    // A new event has the type Quit, so each case must set another type or return before the push
    // at the end; otherwise an ignored window event would go out as a request to quit.
    BackendEvent e;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (minimised_) return;
            minimised_ = true;
            e.type = BackendEvent::Type::Pause;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // SDL also reports these when the window was never minimised, such as when it is
            // maximised from its normal size. The flag keeps that from sending a Resume with no
            // Pause before it.
            if (!minimised_) return;
            minimised_ = false;
            e.type = BackendEvent::Type::Resume;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = BackendEvent::Type::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window: end the press here, or it would stay held.
            if (mouseDown_) {
                mouseDown_ = false;
                // Sent ahead of FocusLost, so the touch has ended by the time the engine reads
                // that the focus is gone.
                out.push_back(TouchAt(BackendEvent::Type::TouchCancel, kMouseTouch, mouseX_, mouseY_));
            }
            e.type = BackendEvent::Type::FocusLost;
            break;
        default: return;
    }
    out.push_back(e);
}

}  // namespace engine
