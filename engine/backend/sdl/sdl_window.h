// The desktop window and its OpenGL 3.3 core context.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Window";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
};

class SdlWindow {
public:
    // Null (with the reason in `error`) when no window or GL 3.3 context can be had.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The size of the GL drawable in pixels (larger than the window's on a high-density screen).
    int drawableWidth() const;
    int drawableHeight() const;
    // The window's size in the units of its mouse events.
    int windowWidth() const;
    int windowHeight() const;
    // Physical DPI of the window's display, or 96 when the system does not say.
    float dpi() const;

    void SetVSync(bool on);
    void Swap();
    void Resize(int width, int height);

private:
    SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace engine
