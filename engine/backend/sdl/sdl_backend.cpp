/*
 * Ties the window, input, text, sound and renderers together behind the engine's backend
 * interface. PollEvents gathers SDL's events, lets the key map act on them and appends what
 * QueueEvent stored. Present draws render textures, then the scene, then the UI, into the window
 * or a kept target, and swaps. The renderers share one texture cache and need the window's GL
 * context, so construction and destruction follow a strict order. The screen size changes just in
 * RefreshScreenSize, which keeps the event translator in step with it.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include "engine/audio/audio_mixer.h"
#include "engine/backend/sdl/gl.h"
#include "engine/backend/sdl/key_target.h"
#include "engine/backend/sdl/render/frame_target.h"
#include "engine/backend/sdl/render/frames_in_flight.h"
#include "engine/backend/sdl/render/scene_renderer.h"
#include "engine/backend/sdl/render/texture_cache.h"
#include "engine/backend/sdl/render/ui_renderer.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

constexpr int kAudioChannels = 2;

// Key map and audio are not part of the request, so they keep the defaults of SdlBackendOptions.
std::unique_ptr<Backend> MakeDesktopBackend(const WindowRequest& request, std::string& error) {
    SdlBackendOptions options;
    options.window.title = request.title;
    options.window.width = request.width;
    options.window.height = request.height;
    options.window.fullscreen = request.fullscreen;
    options.keepLastFrame = request.keepLastFrame;
    return SdlBackend::Create(options, error);
}

}  // namespace

void InstallDesktopBackend() { RegisterDesktopBackend(&MakeDesktopBackend); }

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error) {
    // Fingers come as finger events; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options.window, error);
    if (!window) return nullptr;
    // The constructor may throw. Its finished members are then destroyed in reverse order, the
    // window last, so the GL objects go while their context still exists.
    try {
        return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window), options));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> window, const SdlBackendOptions& options)
    : window_(std::move(window)),
      keyTouches_(options.keyMap.empty() ? KeyMap{} : KeyMap::LoadResource(options.keyMap), KeyTargetPoint),
      fonts_(FontSet::DebianFiles()),
      text_(fonts_),
      metrics_(text_) {
    if (options.audio) audio_ = std::make_unique<AudioOutput>(AudioMixer::outputRate(), kAudioChannels);
    framesInFlight_ = std::make_unique<FramesInFlight>();
    textures_ = std::make_unique<TextureCache>();
    // The scene and UI renderers are handed a reference to the cache, so it has to be made before
    // them and outlive them.
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(text_, *textures_);
    const char* driver = SDL_GetCurrentVideoDriver();
    shown_ = !driver || std::string_view(driver) != "offscreen";
    // No event list yet: the first size is recorded without a Resize event.
    RefreshScreenSize(nullptr);
    // The offscreen driver's surface keeps its first size, so it is never drawn to; a shown
    // window gets the frame straight unless it must be kept for reading back.
    if (!shown_ || options.keepLastFrame) {
        target_ = std::make_unique<FrameTarget>();
        target_->Bind(width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Resets the GL users before the cache they refer to. The window is the first member and so goes
// last, taking the GL context with it.
SdlBackend::~SdlBackend() {
    audio_.reset();  // stops the audio thread before anything it reads goes
    target_.reset();
    ui_.reset();
    scene_.reset();
    textures_.reset();
    framesInFlight_.reset();
}

void SdlBackend::RefreshScreenSize(std::vector<BackendEvent>* out) {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // Done before the early return, because the window's size in mouse units can change while its
    // pixel size stays the same.
    events_.SetScreen(w, h, window_->windowWidth(), window_->windowHeight());
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    if (!out) return;
    BackendEvent e;
    e.type = BackendEvent::Type::Resize;
    e.width = w;
    e.height = h;
    out->push_back(e);
}

void SdlBackend::PollEvents(std::vector<BackendEvent>& out) {
    std::vector<BackendEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Handled in its place in the queue, so that later events are translated with the new
            // size.
            RefreshScreenSize(&events);
            continue;
        }
        events_.Translate(event, events);
    }
    // Sees just the events of this poll. Those from QueueEvent are added afterwards and bypass the
    // key map.
    keyTouches_.Apply(events);
    out.insert(out.end(), events.begin(), events.end());
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

// The audio source keeps a bare pointer to the mixer, so attach null before destroying the mixer.
// Without an audio device the call does nothing.
void SdlBackend::AttachMixer(AudioMixer* mixer) {
    if (!audio_) return;
    if (mixer) audio_->SetSource([mixer](float* out, int frames) { mixer->Mix(out, frames); });
    else audio_->SetSource({});
}

void SdlBackend::Present(const FrameOutput& frame) {
    framesInFlight_->WaitForRoom();
    text_.BeginFrame();
    // Render textures come first because the passes after them may sample them, and because this
    // leaves other framebuffers bound, so the frame's own target is bound next.
    if (frame.render) scene_->DrawToTextures(*frame.render);
    if (target_) target_->Bind(width_, height_);
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys both the scissor test and the depth mask, so each is put in a known state
    // before the clear.
    glDisable(GL_SCISSOR_TEST);
    if (!scene_->ClearsScreen(frame.render, width_, height_)) {
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (frame.render) scene_->Draw(*frame.render, width_, height_);
    if (frame.ui) ui_->Draw(*frame.ui, width_, height_);
    // Comes after the scene and UI so that the textures they used count for this frame.
    textures_->EndFrame();
    ++presented_;
    // A frame drawn straight into the window needs no copy, and an offscreen one has nowhere to be
    // copied to.
    if (target_ && shown_) target_->BlitToWindow();
    window_->Swap();
    framesInFlight_->FrameSubmitted();
}

void SdlBackend::WaitForGpu() { glFinish(); }

Image SdlBackend::ReadLastFrame() {
    if (!target_) return {};
    target_->BindForReading();
    // Uses the target's own size, since width_ and height_ may have changed after the last
    // Present.
    Image image = ReadFramebuffer(target_->width(), target_->height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

bool SdlBackend::SaveLastFrame(const std::string& file, std::string& error) {
    if (!target_) error = "the window does not keep its frames (" + file + " not written)";
    // Without a target the write is skipped and the message above stands; otherwise WritePng
    // supplies the reason.
    if (!target_ || !WritePng(ReadLastFrame(), file, error)) {
        Log::Error("Screenshot failed: " + error);
        return false;
    }
    Log::Info("Screenshot written to " + file);
    return true;
}

}  // namespace engine
