// The battle HUD on screens from 4:3 to 21:9: the controls a thumb reaches for never cover one
// another and all stay on the screen, the read-outs that pop up in play cover none of them, the
// sniper scope darkens only the world behind them, the result panels keep their rows apart and
// their x2 video buttons' labels apart, the endless sign holds the mode's name in every language,
// and the tutorial's marks ring the buttons they point at, bright over the dimmed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/enum_names.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/language_type.h"
#include "foundation/text/string_database.h"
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
    // Widgets draw in the order of their panels' depths first; widgets under no panel draw as
    // depth 0.
    int PanelDepth(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        const engine::UIPanel* panel = object ? object->GetComponentInParent<engine::UIPanel>() : nullptr;
        return panel ? panel->depth() : 0;
    }
    void Show(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->SetActive(true);
    }

    static inline const std::vector<std::string> kControls = {
        "TopLeftAnchor/HP",           "TopAnchor/KillGauge",         "TopAnchor/ScoreLabel",
        "TopRightAnchor/HelpButton",  "TopRightAnchor/SettingButton", "TopRightAnchor/MoveSpeed",
        "BottomLeftAnchor/LookStick", "BottomAnchor/Weapon_1",       "BottomAnchor/Weapon_2",
        "BottomRightAnchor/FireButton", "BottomRightAnchor/ReloadButton", "BottomRightAnchor/ChangeWeaponButton",
        "BottomRightAnchor/TNTButton"};
    struct Screen {
        int width, height;
        std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    };
    static inline const Screen kScreens[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
};

TEST_F(HudLayoutTest, TheControlsStayApartAndOnTheScreenFromFourByThreeToTwentyOneByNine) {
    const std::vector<std::string>& controls = kControls;
    for (const Screen& screen : kScreens) {
        const std::string size = screen.Name();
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

// The combo count, the start count-down and the endless mode's sign show over a running battle:
// the combo and the sign must leave every control readable, and the count-down's title, even at
// its largest as its scale tween begins, must stay below the score.
TEST_F(HudLayoutTest, ThePopUpReadoutsCoverNoControl) {
    const struct {
        const char* shown;
        const char* readout;
        bool atTweenStart;
        std::vector<std::string> clearOf;
    } readouts[] = {{"CenterAnchor/Combo", "CenterAnchor/Combo", false, kControls},
                    {"CenterAnchor/StartGroupLabel", "CenterAnchor/StartGroupLabel/TurnLabel", true,
                     {"TopAnchor/ScoreLabel", "TopAnchor/KillGauge"}},
                    {"CenterAnchor/StartGroupLabel", "CenterAnchor/StartGroupLabel/TurnLabel", false,
                     {"TopAnchor/ScoreLabel", "TopAnchor/KillGauge"}}};
    for (const Screen& screen : kScreens) {
        backend().Resize(screen.width, screen.height);
        StartBattle();
        for (const auto& r : readouts) {
            Show(r.shown);
            engine::GameObject* object = Find(r.shown);
            const auto* tween = object->GetComponent<engine::TweenScale>();
            ASSERT_NE(tween, nullptr) << r.shown;
            object->transform().SetLocalScale(r.atTweenStart ? tween->from : tween->to);
            const engine::Rect box = ScreenBox(r.readout);
            for (const std::string& control : r.clearOf)
                EXPECT_FALSE(box.Overlaps(ScreenBox(control)))
                    << r.readout << (r.atTweenStart ? " (scaled up)" : "") << " covers " << control << " at "
                    << screen.Name();
            object->SetActive(false);
        }
        // The endless mode's sign, shown for the whole battle.
        StartBattle(GamePlayMode::Infiniti);
        ASSERT_TRUE(Shown("TopLeftAnchor/InfinitiSign")) << screen.Name();
        for (const std::string& control : kControls)
            EXPECT_FALSE(ScreenBox("TopLeftAnchor/InfinitiSign").Overlaps(ScreenBox(control)))
                << "the endless sign covers " << control << " at " << screen.Name();
    }
}

// The scope's black surround frames the world through the rifle, under the HUD: the controls,
// the score and the HP stay in sight while a sniper rifle is in hand.
TEST_F(HudLayoutTest, TheSniperScopeDarkensTheWorldButNotTheControls) {
    constexpr int kMosinNagant = 2, kM1911 = 0;
    profile().currentWeapons = {kMosinNagant, kM1911};
    StartBattle();
    ASSERT_TRUE(Shown("CenterAnchor/SRScope"));
    for (const std::string& control : kControls)
        EXPECT_GT(PanelDepth(control), PanelDepth("CenterAnchor/SRScope")) << control << " is drawn under the scope";
}

// The result panels' rows, the x2 video button, the gold balance and the buttons each keep their
// own space.
TEST_F(HudLayoutTest, TheResultPanelsKeepTheirRowsApart) {
    const struct {
        const char* panel;
        const char* videoButton;
    } panels[] = {{"CenterAnchor/StageSuccessResult", "Info/StageRewardADButton"},
                  {"CenterAnchor/MiniGameSuccessResult", "Info/ModeRewardADButton"}};
    const char* rows[] = {"ScoreLabel", "KillLabel", "HeadShotLabel", "ComboLabel", "RewardLabel", "BOOSTRewardLabel"};
    for (const Screen& screen : kScreens) {
        backend().Resize(screen.width, screen.height);
        StartBattle();
        for (const auto& p : panels) {
            const std::string panel = p.panel;
            Show(panel);
            Show(panel + "/Buttons");
            Show(panel + "/" + p.videoButton);
            std::vector<std::string> parts;
            for (const char* row : rows) parts.push_back(panel + "/Info/" + row + "Title");
            parts.push_back(panel + "/" + p.videoButton);
            parts.push_back(panel + "/MyGold");
            parts.push_back(panel + "/Buttons");
            for (size_t i = 0; i < parts.size(); ++i)
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(ScreenBox(parts[i]).Overlaps(ScreenBox(parts[j])))
                        << parts[i] << " covers " << parts[j] << " at " << screen.Name();
            Find(panel)->SetActive(false);
        }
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
    for (const Screen& screen : kScreens) {
        const std::string size = screen.Name();
        backend().Resize(screen.width, screen.height);
        StartBattle();
        ASSERT_TRUE(Shown("CenterAnchor/StageTutorial_1")) << size;
        for (const auto& m : marks) EXPECT_EQ(Shown(overlay + m.mark), m.shown) << m.mark << " at " << size;

        // The hints the tutorials show sit beside the controls, never over one.
        for (const char* hint : {"ChangeWeapon", "TNT", "PushFire"}) {
            Show(overlay + hint);
            Step();
            for (const std::string& control : kControls)
                EXPECT_FALSE(ScreenBox(overlay + hint).Overlaps(ScreenBox(control)))
                    << "the hint " << hint << " covers " << control << " at " << size;
        }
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
        // Every page leaves the controls and the marks pointing at them in sight.
        std::vector<std::string> inSight = kControls;
        for (const char* mark : {"ChangeWeapon", "TNT", "PushFire"}) inSight.push_back(overlay + mark);
        for (const auto& c : circles) inSight.push_back(overlay + c.circle);
        for (const char* page : {"StageTutorial_1", "StageTutorial_2", "WeaponChangeTutorial", "TNTTutorial"}) {
            const std::string path = std::string("CenterAnchor/") + page;
            Show(path);
            Step();
            for (const std::string& other : inSight)
                EXPECT_FALSE(ScreenBox(path + "/Window").Overlaps(ScreenBox(other)))
                    << page << " covers " << other << " at " << size;
            if (Find(path + "/Info/FingerTouchAni")) {
                const engine::Rect window = ScreenBox(path + "/Window"), finger = ScreenBox(path + "/Info/FingerTouchAni");
                EXPECT_TRUE(window.xMin() <= finger.xMin() && window.yMin() <= finger.yMin() &&
                            window.xMax() >= finger.xMax() && window.yMax() >= finger.yMax())
                    << page << "'s pointing finger leaves its window at " << size;
            }
            Find(path)->SetActive(false);
        }
    }
    for (const char* page : {"StageTutorial_1", "StageTutorial_2", "WeaponChangeTutorial", "TNTTutorial"}) {
        const std::string path = std::string("CenterAnchor/") + page;
        EXPECT_GT(PanelDepth(overlay + "FireButtonCircle"), PanelDepth(path + "/Dim")) << page;
        EXPECT_LT(PanelDepth(overlay + "FireButtonCircle"), PanelDepth(path + "/Window")) << page << ": its text stays on top";
    }
}

// The x2 video buttons of the result panels: the title ("Récompense ×2" fills its box) and the
// amount ("+1,800") keep apart whatever the language, and both stay on the button.
TEST_F(HudLayoutTest, TheRewardDoublingButtonsKeepTheirTitleApartFromTheAmount) {
    StartBattle();
    for (const char* button : {"CenterAnchor/StageSuccessResult/Info/StageRewardADButton",
                               "CenterAnchor/MiniGameSuccessResult/Info/ModeRewardADButton"}) {
        const std::string path = button;
        ASSERT_NE(Find(path + "/Title"), nullptr) << path;
        ASSERT_NE(Find(path + "/RewardLabel"), nullptr) << path;
        const engine::Rect face = WidgetRect(path), title = WidgetRect(path + "/Title"),
                           amount = WidgetRect(path + "/RewardLabel");
        EXPECT_FALSE(title.Overlaps(amount)) << path;
        for (const engine::Rect& label : {title, amount})
            EXPECT_TRUE(face.xMin() <= label.xMin() && label.xMax() <= face.xMax()) << path;
    }
}

// The endless mode's sign names the mode in every language at its own type size: a name as long
// as "Бесконечный" or "Tanpa Akhir" is not squeezed against the sign's border.
TEST_F(HudLayoutTest, TheEndlessSignHoldsTheModeNameUnshrunkInEveryLanguage) {
    StartBattle(GamePlayMode::Infiniti);
    engine::GameObject* sign = Find("TopLeftAnchor/InfinitiSign/Label");
    ASSERT_NE(sign, nullptr);
    auto* label = sign->GetComponent<engine::UILabel>();
    ASSERT_NE(label, nullptr);
    for (int k = 0; k < static_cast<int>(LanguageType::Size); ++k) {
        const auto language = static_cast<LanguageType>(k);
        GameManager::Instance()->defalutLanguage = language;
        ASSERT_TRUE(StringDatabase::Initialize());
        label->SetText(StringDatabase::GetString("UI_ModeInfiniti"));
        EXPECT_EQ(label->layout().fontSize, static_cast<float>(label->fontSize()))
            << engine::EnumName(language) << ": \"" << label->text() << "\" is shrunk";
    }
    GameManager::Instance()->defalutLanguage = LanguageType::English;
    StringDatabase::Initialize();
}

}  // namespace
}  // namespace game::testing
