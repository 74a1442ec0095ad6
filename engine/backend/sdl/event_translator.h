// Turns SDL's events into the engine's: the mouse is touch 0 (and hovers with no button down),
// fingers are touches 1 and up, keys carry engine key codes, and the window's size, minimise,
// restore and focus changes become resize, pause, resume and focus events.
//
// Screen points are drawable pixels with the origin at the bottom left, as the engine wants.
#pragma once

#include "engine/backend/backend.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

namespace engine {

// The engine key code for an SDL key, or 0 when the engine has none for it.
int EngineKeyFor(int32_t sdlKey);

class EventTranslator {
public:
    static constexpr int kMouseTouch = 0;

    // The drawable's size in pixels and the window's in mouse units.
    void SetScreen(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    void Translate(const SDL_Event& event, std::vector<BackendEvent>& out);

private:
    void Mouse(const SDL_Event& event, std::vector<BackendEvent>& out);
    void Finger(const SDL_Event& event, std::vector<BackendEvent>& out);
    void Window(const SDL_Event& event, std::vector<BackendEvent>& out);
    int FingerTouchId(int64_t finger, bool began);
    BackendEvent TouchAt(BackendEvent::Type type, int id, float windowX, float windowY) const;

    float scaleX_ = 1, scaleY_ = 1;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    bool minimised_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
