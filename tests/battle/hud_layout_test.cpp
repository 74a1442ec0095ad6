// The battle HUD on screens from 4:3 to 21:9: the controls a thumb reaches for never cover one
// another and all stay on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "tests/battle/hub_world.h"

namespace game::testing {
namespace {

class HudLayoutTest : public HubWorld {
protected:
    // The screen box of every shown widget under the object, together.
    engine::Rect ScreenBox(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
        if (!object) return {};
        for (engine::UIWidget* widget : object->GetComponentsInChildren<engine::UIWidget>(false)) {
            for (const engine::Vector3& corner : widget->worldCorners()) {
                const engine::Vector3 p = hub->uiCamera->WorldToScreenPoint(corner);
                xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y);
                xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
            }
        }
        return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }
};

TEST_F(HudLayoutTest, TheControlsStayApartAndOnTheScreenFromFourByThreeToTwentyOneByNine) {
    const std::vector<std::string> controls = {
        "TopLeftAnchor/HP",           "TopAnchor/KillGauge",         "TopAnchor/ScoreLabel",
        "TopRightAnchor/HelpButton",  "TopRightAnchor/SettingButton", "TopRightAnchor/MoveSpeed",
        "BottomLeftAnchor/LookStick", "BottomAnchor/Weapon_1",       "BottomAnchor/Weapon_2",
        "BottomRightAnchor/FireButton", "BottomRightAnchor/ReloadButton", "BottomRightAnchor/ChangeWeaponButton",
        "BottomRightAnchor/TNTButton"};
    const struct {
        int width, height;
    } screens[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
    for (const auto& screen : screens) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        backend().Resize(screen.width, screen.height);
        StartBattle();
        std::vector<engine::Rect> boxes;
        for (const std::string& path : controls) {
            boxes.push_back(ScreenBox(path));
            const engine::Rect& box = boxes.back();
            EXPECT_TRUE(box.xMin() >= 0 && box.yMin() >= 0 && box.xMax() <= screen.width && box.yMax() <= screen.height)
                << path << " leaves the " << size << " screen";
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << controls[i] << " covers " << controls[j] << " at " << size;
    }
}

}  // namespace
}  // namespace game::testing
