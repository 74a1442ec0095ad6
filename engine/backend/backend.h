// The one interface between the engine and the machine it runs on: a window (or none), frame
// pacing, drawing the frame's render and UI lists, sound output of the mixer, and events in.
// The headless backend (tests, CI) and the SDL backend (players) both implement all of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RenderFrame;  // the 3D draw data of one frame (engine/render)
struct UiDrawList;   // the 2D draw data of one frame (engine/ui)
class TextMetrics;   // glyph measuring for labels (engine/ui)
class AudioMixer;    // the software mixer (engine/audio)

enum class KeyCode : int;

struct BackendEvent {
    enum class Type {
        Quit,
        Resize,       // width, height
        Pause,        // the application was minimised or sent to the background
        Resume,
        FocusGained,
        FocusLost,
        TouchDown,    // touchId, x, y in screen pixels, origin bottom-left
        TouchMove,
        TouchUp,
        TouchCancel,
        Hover,        // the mouse moved with no button down: x, y
        KeyDown,      // key
        KeyUp,
    };
    Type type = Type::Quit;
    int touchId = 0;
    float x = 0, y = 0;
    int width = 0, height = 0;
    int key = 0;
};

// What a frame hands to the backend to show.
struct FrameOutput {
    const RenderFrame* render = nullptr;
    const UiDrawList* ui = nullptr;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool isHeadless() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float screenDpi() const { return 96.0f; }

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<BackendEvent>& out) = 0;
    // An event sent by code (a playtest, a test) as if the machine had sent it; it arrives with
    // the next PollEvents, after the machine's own.
    virtual void QueueEvent(const BackendEvent& event) = 0;
    virtual void Present(const FrameOutput& frame) = 0;

    // Seconds on the backend's clock; WaitUntil sleeps until that time (frame pacing).
    virtual double Now() = 0;
    virtual void WaitUntil(double seconds) = 0;

    // Whether the 3D render data is wanted at all; a backend that neither draws nor inspects it
    // spares the world building it each frame.
    virtual bool wantsSceneData() const { return true; }

    virtual TextMetrics* textMetrics() { return nullptr; }
    // The mixer to play (null detaches it: the world is going). A backend with a sound device
    // pulls AudioMixer::Mix from its audio thread and says so with pullsAudio; otherwise the
    // engine moves the mixer's clock itself.
    virtual void AttachMixer(AudioMixer*) {}
    virtual bool pullsAudio() const { return false; }
    virtual void SetVSync(bool) {}

    // Writes the frame presented last as a PNG; false, with the reason in `error`, when it
    // cannot (a backend that draws nothing has no picture to write).
    virtual bool SaveLastFrame(const std::string& file, std::string& error) {
        error = "this backend draws no pictures (" + file + " not written)";
        return false;
    }
};

// The window a program asks the desktop backend for.
struct WindowRequest {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool keepLastFrame = false;  // SaveLastFrame works (a window may otherwise draw straight to the screen)
};

// The desktop backend's maker, put here by the program (engine::InstallDesktopBackend() of
// engine/backend/sdl), so the code that opens the window picks it without including SDL; null in
// programs without it.
using DesktopBackendFactory = std::unique_ptr<Backend> (*)(const WindowRequest& request, std::string& error);
inline DesktopBackendFactory& DesktopBackendSlot() {
    static DesktopBackendFactory factory = nullptr;
    return factory;
}
inline void RegisterDesktopBackend(DesktopBackendFactory factory) { DesktopBackendSlot() = factory; }

}  // namespace engine
