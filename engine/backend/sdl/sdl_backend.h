// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, the 3D scene and the
// UI drawn each frame, text through SDL_ttf and HarfBuzz, sound through an SDL audio device,
// and the mouse, fingers and keys as the engine's events. SDL_VIDEODRIVER=offscreen runs all of
// it with no display (tests, CI screenshots).
#pragma once

#include "engine/backend/backend.h"
#include "engine/backend/sdl/audio_output.h"
#include "engine/backend/sdl/event_translator.h"
#include "engine/backend/sdl/frame_clock.h"
#include "engine/backend/sdl/image.h"
#include "engine/backend/sdl/key_touches.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/text/desktop_text_metrics.h"
#include "engine/backend/sdl/text/font_set.h"
#include "engine/backend/sdl/text/text_layer.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class FrameTarget;
class FramesInFlight;
class SceneRenderer;
class TextureCache;
class UiRenderer;

struct SdlBackendOptions {
    WindowOptions window;
    std::string keyMap = "Input/desktop";  // resource path of the key map; empty: none
    bool audio = true;
    // Draw into a framebuffer of our own so that the last frame can be read back; always so
    // with the offscreen video driver, whose window is never shown.
    bool keepLastFrame = false;
};

class SdlBackend : public Backend {
public:
    // Null, with the reason in `error`, when SDL cannot open the window or its GL context.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    bool isHeadless() const override { return false; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    float screenDpi() const override { return window_->dpi(); }

    void PollEvents(std::vector<BackendEvent>& out) override;
    void QueueEvent(const BackendEvent& event) override { queued_.push_back(event); }
    void Present(const FrameOutput& frame) override;
    double Now() override { return clock_.Now(); }
    void WaitUntil(double seconds) override { clock_.WaitUntil(seconds); }

    TextMetrics* textMetrics() override { return &metrics_; }
    void AttachMixer(AudioMixer* mixer) override;
    bool pullsAudio() const override { return audio_ && audio_->isOpen(); }
    void SetVSync(bool on) override { window_->SetVSync(on); }

    // The pixels of the frame presented last (black before the first); empty unless the frame
    // is kept (keepLastFrame, or the offscreen video driver).
    Image ReadLastFrame();
    // Writes the frame presented last as a PNG; false, with an error logged and the reason in
    // `error`, when it cannot.
    bool SaveLastFrame(const std::string& file, std::string& error) override;
    int presentedFrames() const { return presented_; }
    // Blocks until the GPU has drawn everything asked of it (benchmarks time whole frames).
    void WaitForGpu();

    void ResizeWindow(int width, int height) { window_->Resize(width, height); }
    TextLayer& text() { return text_; }
    const KeyMap& keyMap() const { return keyTouches_.map(); }

private:
    SdlBackend(std::unique_ptr<SdlWindow> window, const SdlBackendOptions& options);
    void RefreshScreenSize(std::vector<BackendEvent>* out);

    std::unique_ptr<SdlWindow> window_;
    FrameClock clock_;
    EventTranslator events_;
    KeyTouches keyTouches_;
    std::vector<BackendEvent> queued_;
    FontSet fonts_;
    TextLayer text_;
    DesktopTextMetrics metrics_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<FramesInFlight> framesInFlight_;
    bool shown_ = true;  // false with the offscreen driver: nothing to copy to the window
    int width_ = 0, height_ = 0;
    int presented_ = 0;
};

// Makes this backend the desktop backend that programs open through DesktopBackendSlot
// (engine/backend/backend.h), so they pick it without including SDL.
void InstallDesktopBackend();

}  // namespace engine
