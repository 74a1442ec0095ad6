// A headless world with a UI: a scene holding a UI root (1280 x 720 design pixels, fitted to the
// height) with an orthographic UI camera, and helpers that press, release, click and drag UI
// objects by path through real touch events, hold touches, and read labels.
#pragma once

#include "engine/ui/ui_driver.h"
#include "tests/support/world_fixture.h"

#include <memory>
#include <string>

namespace engine::testing {

class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver_ = std::make_unique<UiDriver>(backend(), [this](int frames) { Step(frames); });
    }

    // Loads a scene whose "UI Root" holds `objects` (JSON objects separated by commas) after
    // its camera. `rootFields` adds fields to the UIRoot component (", \"fitWidth\": true").
    void LoadUi(const std::string& objects, const std::string& rootFields = "") {
        LoadSceneFromText("UiTest", R"({"name": "UiTest", "children": [
            {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot")" +
                                        rootFields + R"(}],
             "children": [{"name": "Camera", "layer": 5, "components": [
                  {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10,
                   "farClipPlane": 10, "depth": 1, "clearFlags": "Depth"},
                  {"type": "UICamera"}]})" +
                                        (objects.empty() ? "" : ", " + objects) + "]}]}");
        Step();  // the scene switches at the end of a frame; this one lays it out
    }

    UiDriver& ui() { return *driver_; }
    bool Press(const std::string& path, int touchId = 0) { return Sent(ui().Press(path, touchId)); }
    bool Release(const std::string& path, int touchId = 0) { return Sent(ui().Release(path, touchId)); }
    bool Click(const std::string& path, int touchId = 0) { return ui().Click(path, touchId); }
    // Presses and keeps the finger down for `seconds` (release it with Release).
    bool Hold(const std::string& path, float seconds, int touchId = 0) {
        if (!Press(path, touchId)) return false;
        StepFor(seconds);
        return true;
    }
    bool Drag(const std::string& path, Vector2 delta, int moves = 5) { return ui().Drag(path, delta, moves); }
    std::string LabelText(const std::string& path) { return UiDriver::LabelText(path).value_or("<no label>"); }
    Vector2 ScreenPointOf(const std::string& path) {
        GameObject* object = UiDriver::FindObject(path);
        return object ? UiDriver::ScreenPointOf(*object).value_or(Vector2(-1, -1)) : Vector2(-1, -1);
    }

private:
    // A press or release takes effect on the next frame.
    bool Sent(bool ok) {
        if (ok) Step();
        return ok;
    }

    std::unique_ptr<UiDriver> driver_;
};

}  // namespace engine::testing
