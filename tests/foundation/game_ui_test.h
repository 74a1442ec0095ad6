// A game world (platform on a temporary folder, small game data) that the UI can be driven in:
// touches on objects by path, keys, the game's label translation, and short WAV clips written as
// resources for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_play_sound.h"
#include "foundation/startup/engine_setup.h"
#include "tests/foundation/game_world_test.h"

namespace game::testing {

class GameUiTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        SetUpEngine();
        driver_ = std::make_unique<engine::UiDriver>(backend(), [this](int frames) { Step(frames); });
    }
    void TearDown() override {
        engine::UILabel::SetTranslator({});
        engine::UIPlaySound::SetSoundVolume(1);
        GameWorldTest::TearDown();
    }

    engine::UiDriver& ui() { return *driver_; }
    bool Click(const std::string& path) { return ui().Click(path); }
    std::string LabelText(const std::string& path) { return engine::UiDriver::LabelText(path).value_or("<no label>"); }

    // The back key, pressed and released over two frames.
    void PressBack() {
        Key(engine::BackendEvent::Type::KeyDown);
        Step();
        Key(engine::BackendEvent::Type::KeyUp);
        Step();
    }

    // A mono 16-bit WAV of `seconds` of a quiet tone at "Sound/<folder>/<name>.wav".
    void WriteClip(const std::string& pathWithoutExtension, float seconds = 1.0f) {
        WriteResource(pathWithoutExtension + ".wav", Wav(seconds));
    }

private:
    void Key(engine::BackendEvent::Type type) {
        engine::BackendEvent event;
        event.type = type;
        event.key = static_cast<int>(engine::KeyCode::Escape);
        backend().Push(event);
    }

    static std::string Wav(float seconds) {
        constexpr uint32_t rate = 22050;
        const auto frames = static_cast<uint32_t>(seconds * rate);
        std::string bytes;
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff); };
        bytes += "RIFF";
        u32(36 + frames * 2);
        bytes += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        bytes += "data";
        u32(frames * 2);
        for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
        return bytes;
    }

    std::unique_ptr<engine::UiDriver> driver_;
};

}  // namespace game::testing
