// The battle HUD on screens from 4:3 to 21:9: the controls a thumb reaches for never cover one
// another and all stay on the screen, and the tutorial's marks ring the buttons they point at,
// bright over the dimmed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/ui_panel.h"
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
    // Widgets draw in the order of their panels' depths first.
    int PanelDepth(const std::string& path) {
        engine::GameObject* object = Find(path);
        const engine::UIPanel* panel = object ? object->GetComponentInParent<engine::UIPanel>() : nullptr;
        EXPECT_NE(panel, nullptr) << path;
        return panel ? panel->depth() : 0;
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

TEST_F(HudLayoutTest, TheStageTutorialMarksItsButtonsOverTheDimmedPage) {
    profile().isClearStageTuto = false;
    const std::string overlay = "CenterAnchor/TutorialButton/";
    const struct {
        const char* mark;
        bool shown;
    } marks[] = {{"ChangeWeapon", true},        {"TNT", true},
                 {"FireButtonCircle", true},    {"ReloadWeapon", false},
                 {"FireButton", false},         {"ChangeWeaponCircle", false},
                 {"ReloadWeaponCircle", false}, {"TNTButtonCircle", false},
                 {"PushFire", false}};
    const struct {
        const char* circle;
        std::vector<std::string> rung;  // the buttons it rings, together
    } circles[] = {{"FireButtonCircle", {"BottomRightAnchor/FireButton"}},
                   {"ReloadWeaponCircle", {"BottomRightAnchor/ReloadButton"}},
                   {"TNTButtonCircle", {"BottomRightAnchor/TNTButton"}},
                   {"ChangeWeaponCircle", {"BottomAnchor/Weapon_1", "BottomAnchor/Weapon_2"}}};
    const struct {
        int width, height;
    } screens[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
    for (const auto& screen : screens) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        backend().Resize(screen.width, screen.height);
        StartBattle();
        ASSERT_TRUE(Shown("CenterAnchor/StageTutorial_1")) << size;
        for (const auto& m : marks) EXPECT_EQ(Shown(overlay + m.mark), m.shown) << m.mark << " at " << size;

        for (const auto& c : circles) {
            engine::GameObject* circle = Find(overlay + c.circle);
            ASSERT_NE(circle, nullptr) << c.circle;
            circle->SetActive(true);
            Step();
            const engine::Rect ring = ScreenBox(overlay + c.circle);
            for (const std::string& button : c.rung) {
                const engine::Rect box = ScreenBox(button);
                EXPECT_TRUE(ring.xMin() <= box.xMin() && ring.yMin() <= box.yMin() && ring.xMax() >= box.xMax() &&
                            ring.yMax() >= box.yMax())
                    << c.circle << " rings " << button << " at " << size;
            }
        }
    }
    for (const char* page : {"StageTutorial_1", "StageTutorial_2", "WeaponChangeTutorial", "TNTTutorial"}) {
        const std::string path = std::string("CenterAnchor/") + page;
        EXPECT_GT(PanelDepth(overlay + "FireButtonCircle"), PanelDepth(path + "/Dim")) << page;
        EXPECT_LT(PanelDepth(overlay + "FireButtonCircle"), PanelDepth(path + "/Window")) << page << ": its text stays on top";
    }
}

}  // namespace
}  // namespace game::testing
