/*
 * Owns an SDL window and its GL context, from opening to teardown. Open starts the video
 * subsystem, sets the context attributes, then makes the window and the context, undoing the
 * finished steps when one fails. The destructor undoes them in reverse order, and the remaining
 * methods pass straight through to SDL.
 */
#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // SDL counts these starts, so each success is matched by one SDL_QuitSubSystem, in the failure
    // paths below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // These attributes affect windows and contexts created later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Starts with vertical sync off; SetVSync can turn it on later.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    // Asks SDL on each call instead of keeping a copy, so the answer follows resizes.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int SdlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

float SdlWindow::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // Uses the diagonal DPI. An unknown display, a failed query or a zero result falls through to
    // the default.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 96.0f;
}

void SdlWindow::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

}  // namespace engine
