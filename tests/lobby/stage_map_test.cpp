// The chapter map: pages and links built from the stage rows, the page it opens on, paging, the
// stage buttons and the stage info popup.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/spring_panel.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_scroll_view.h"
#include "lobby/stage_point_container.h"
#include "lobby/stage_view_container.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Checks the chapter map by giving the stage table a small set of rows, opening the map through
// the lobby's own button, and reading back the objects and texts it built. The order matters:
// UseChapters rebuilds the rows and starts a new profile, so row edits and profile changes come
// after it, and before OpenMap when the pages depend on them. Pages lie 720 units apart on one
// strip, so page k is in view when the strip stands at x = -720 * k. Popup tests then select a
// stage and read what the popup shows.
constexpr const char* kMap = "CenterAnchor/StageViewContainer";
constexpr const char* kPopup = "CenterAnchor/StageViewContainer/StageInfoPopup";

class StageMapTest : public LobbyWorld {
protected:
    // Replaces the stage rows by copies of row 0 in the given chapters, keys from 0.
    void UseChapters(const std::vector<int>& chapters) {
        GameDataBase& data = GameDataBase::GetInstance();
        // Taken by value, since clear() on the next line destroys the row it comes from.
        StageData first = data.stageDatase.at(0);
        data.stageDatase.clear();
        for (size_t k = 0; k < chapters.size(); ++k) {
            StageData row = first;
            row.index = static_cast<int>(k);
            // The chapter decides the page: a run of rows with the same value shares one, and a
            // change of value starts the next.
            row.stageGroup = chapters[k];
            row.stageName = "S" + std::to_string(k);
            data.stageDatase[row.index] = row;
        }
        // The profile keeps one entry per stage.
        StartNewProfile();
    }
    void OpenMap() {
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/CenterAnchor/BattleViewContainer/StageButton"));
        Step(2);
        ASSERT_TRUE(Shown(kMap));
    }
    // Reads the scene that OpenMap loads, so this and the helpers built on it are for use after
    // it.
    StageViewContainer& map() { return *lobby()->stageViewContainer; }
    engine::Transform& strip() { return map().scrollView->transform(); }
    int CountUnder(const std::string& name) {
        int count = 0;
        // Looks only at the direct children of each page. rfind(name, 0) can match only at
        // position 0, so it is a prefix test and a suffix after the prefab's name does not matter.
        for (engine::Transform* page : strip().children())
            for (engine::Transform* child : page->children())
                if (child->gameObject().name().rfind(name, 0) == 0) ++count;
        return count;
    }
    // Where the strip is heading, not where it is: a click changes this at once, while the
    // position follows over the next frames.
    float TargetX() { return map().scrollView->GetComponent<engine::SpringPanel>()->target.x; }
    // Expands (chapter, count) runs into one chapter per stage: {{0, 2}, {1, 1}} gives 0, 0, 1.
    static std::vector<int> Chapters(std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int> out;
        for (auto [chapter, count] : runs) out.insert(out.end(), count, chapter);
        return out;
    }
};

TEST_F(StageMapTest, ChaptersBecomePagesAndLinksStayInsideAChapter) {
    UseChapters(Chapters({{0, 10}, {1, 10}, {2, 5}}));
    OpenMap();
    ASSERT_EQ(map().backgrounds.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(map().backgrounds[k]->name(), std::to_string(k));
        EXPECT_FLOAT_EQ(map().backgrounds[k]->transform().localPosition().x, 720.0f * k);
        EXPECT_EQ(Text(std::string(kMap) + "/ScrollView/" + std::to_string(k) + "/TopBG/TitleBG/Label"),
                  "CHAPTER " + std::to_string(k + 1));
    }
    // A chapter of n stages has n - 1 links, as none crosses to the next page: 9 + 9 + 4 = 22.
    EXPECT_EQ(CountUnder("MapBGLine"), 22);
    EXPECT_EQ(CountUnder("MapBGArrow"), 22);
    EXPECT_EQ(map().stagePoints.size(), 25u);
    // Stages 20 to 24 form the third chapter, so the last button hangs under page "2".
    EXPECT_EQ(map().stagePoints[24]->transform().parent()->gameObject().name(), "2");
}

TEST_F(StageMapTest, AChapterThatComesBackGetsAPageOfItsOwn) {
    UseChapters({0, 1, 0});
    OpenMap();
    ASSERT_EQ(map().backgrounds.size(), 3u);
    // A page is named after its chapter, not its position, so the third page repeats the name "0".
    EXPECT_EQ(map().backgrounds[2]->name(), "0");
    // Both neighbouring pairs, 0-1 and 1-0, change chapter, which leaves nothing to link.
    EXPECT_EQ(CountUnder("MapBGLine"), 0);
}

TEST_F(StageMapTest, ASingleChapterOpensOnItsOnlyPage) {
    UseChapters({0, 0, 0});
    OpenMap();
    ASSERT_EQ(map().backgrounds.size(), 1u);
    const float x = strip().localPosition().x;
    // Tells a NaN or infinite position apart from one that is merely off.
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(Shown(std::string(kMap) + "/Select/Pre"));
    EXPECT_FALSE(Shown(std::string(kMap) + "/Select/Next"));
}

TEST_F(StageMapTest, ItOpensOnTheCurrentStagesChapterAndOnTheLastOnceAllAreCleared) {
    UseChapters(Chapters({{0, 10}, {1, 10}, {2, 5}}));
    struct Case {
        int current;
        int page;
    };
    // Stages 10 to 19 are chapter 1, so stage 12 opens page 1. Index 25 is one past the last row,
    // meaning all 25 stages are cleared, and must fall back to page 2.
    for (const Case& c : {Case{0, 0}, Case{12, 1}, Case{24, 2}, Case{25, 2}}) {
        SCOPED_TRACE("stage " + std::to_string(c.current));
        profile().currentStageIndex = c.current;
        OpenMap();
        EXPECT_EQ(map().scrollViewCenterIndex, c.page);
        // Position and spring target are both checked: the strip already stands on the page, and
        // the spring will not pull it away again.
        EXPECT_NEAR(strip().localPosition().x, -720.0f * c.page, 0.5f);
        EXPECT_NEAR(TargetX(), -720.0f * c.page, 0.5f);
        EXPECT_EQ(Shown(std::string(kMap) + "/Select/Pre"), c.page >= 1);
    }
    // With everything cleared the quick start offers the last stage.
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/QuickStartButton"));
    // The last case left the current stage at 25, which has no row, so the choice drops to 24.
    // Titles count from 1, hence "STAGE 25".
    EXPECT_EQ(map().selectedStageData.index, 24);
    EXPECT_EQ(Text(std::string(kPopup) + "/TopBG/TitleBG/Label"), "STAGE 25");
}

TEST_F(StageMapTest, ALinkIsDrawnClearedExactlyWhenItsFirstStageIsCleared) {
    UseChapters({0, 0, 0, 0});
    profile().currentStageIndex = 2;
    OpenMap();
    engine::Transform* page = &map().backgrounds[0]->transform();
    std::vector<engine::GameObject*> lines;
    // Children are collected in order, and lines[i] is taken as the link from stage i to stage i +
    // 1.
    for (engine::Transform* child : page->children())
        if (child->gameObject().name().rfind("MapBGLine", 0) == 0) lines.push_back(&child->gameObject());
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // With stage 2 current, stages 0 and 1 are cleared. Link 2 starts at the current stage and
        // so is still drawn as open.
        const bool cleared = static_cast<int>(i) < 2;
        EXPECT_EQ(lines[i]->transform().Find("Clear")->gameObject().activeSelf(), cleared) << i;
        EXPECT_EQ(lines[i]->transform().Find("Stage")->gameObject().activeSelf(), !cleared) << i;
    }
}

TEST_F(StageMapTest, ALineRunsFromOneStageToTheNext) {
    UseChapters({0, 0});
    GameDataBase& data = GameDataBase::GetInstance();
    // Set after UseChapters, which would overwrite them, and before OpenMap, which places the line
    // from them.
    data.stageDatase[0].stagePointPoz_X = -100, data.stageDatase[0].stagePointPoz_Y = 0;
    data.stageDatase[1].stagePointPoz_X = 0, data.stageDatase[1].stagePointPoz_Y = 100;
    OpenMap();
    engine::Transform* line = nullptr;
    for (engine::Transform* child : map().backgrounds[0]->transform().children())
        if (child->gameObject().name().rfind("MapBGLine", 0) == 0) line = child;
    ASSERT_NE(line, nullptr);
    // From (-100, 0) to (0, 100) the line rises 100 over 100, which is 45 degrees.
    EXPECT_NEAR(line->localEulerAngles().z, 45, 0.01f);
    // The length is sqrt(2) * 100, about 141.4; divided by 20 it gives a scale of about 7.07.
    EXPECT_NEAR(line->localScale().x, std::sqrt(2.0f) * 100 / 20, 1e-3);
    // The line is anchored at its first stage, not at the middle between the two.
    EXPECT_FLOAT_EQ(line->localPosition().x, -100);
}

TEST_F(StageMapTest, OpeningAgainKeepsExactlyOneRayOnTheCurrentStage) {
    UseChapters({0, 0, 0});
    profile().currentStageIndex = 1;
    OpenMap();
    // Closes and reopens the map within the same lobby, so a ray left over from an earlier opening
    // would be counted as a second one.
    for (int round = 0; round < 3; ++round) {
        map().OnCloseStagePopup();
        ASSERT_TRUE(Click("UI Root/CenterAnchor/BattleViewContainer/StageButton"));
        Step(2);
        int rays = 0;
        for (engine::Transform* child : map().backgrounds[0]->transform().children())
            if (child->gameObject().name().rfind("NowStageRay", 0) == 0) ++rays;
        EXPECT_EQ(rays, 1) << "round " << round;
    }
    EXPECT_TRUE(map().stagePoints[1]->lastPoint->gameObject().activeSelf());
    EXPECT_FALSE(map().stagePoints[0]->lastPoint->gameObject().activeSelf());
}

TEST_F(StageMapTest, TheNextArrowMovesOnePagePerHalfSecond) {
    UseChapters(Chapters({{0, 10}, {1, 10}, {2, 10}}));
    OpenMap();
    ASSERT_FLOAT_EQ(TargetX(), 0);
    // The strip pages sideways only: each page shows at the height the first one opened at.
    const float restY = strip().localPosition().y;
    // The second click falls within the half second after the first and must be ignored; otherwise
    // the target would be -1440.
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/Select/Next"));
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/Select/Next"));
    EXPECT_FLOAT_EQ(TargetX(), -720);
    EXPECT_TRUE(Shown(std::string(kMap) + "/Select/Pre"));
    // Just over the half second, so the next click counts again.
    StepFor(0.6f);
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/Select/Next"));
    EXPECT_FLOAT_EQ(TargetX(), -1440);
    EXPECT_FALSE(Shown(std::string(kMap) + "/Select/Next"));  // the last chapter
    StepFor(0.6f);
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/Select/Pre"));
    EXPECT_FLOAT_EQ(TargetX(), -720);
    EXPECT_TRUE(Shown(std::string(kMap) + "/Select/Next"));
    // Gives the spring time to bring the strip to its target before the position itself is
    // compared.
    StepFor(1.5f);
    EXPECT_NEAR(strip().localPosition().x, -720, 0.5f);
    EXPECT_FLOAT_EQ(strip().localPosition().y, restY);
}

// A drag anywhere on the page shown, not only on a stage button, moves the strip; it settles on
// the nearest page and the arrows follow the page it settles on.
TEST_F(StageMapTest, ADragOnThePageSettlesOnTheNearestPageAndTheArrowsFollowIt) {
    UseChapters(Chapters({{0, 10}, {1, 10}, {2, 10}}));
    struct Case {
        int current;  // the map opens on this stage's chapter
        float dragX;
        int page;
        bool pre, next;
    };
    // Stage 13 opens page 1 at -720: dragging by 500 leaves the strip near -220, closest to page
    // 0, and by -500 near -1220, closest to page 2. Stage 25 opens page 2 at -1440: 500 reaches
    // about -940, closest to page 1, while 200 reaches only about -1240 and springs back.
    for (const Case& c : {Case{13, 500, 0, false, true}, Case{13, -500, 2, true, false}, Case{25, 500, 1, true, true},
                          Case{25, 200, 2, true, false}}) {
        SCOPED_TRACE("from stage " + std::to_string(c.current) + " by " + std::to_string(c.dragX));
        profile().currentStageIndex = c.current;
        OpenMap();
        // The index serves as the page's name here because chapters 0, 1 and 2 stand in that order
        // without repeats.
        const std::string page = std::to_string(map().scrollViewCenterIndex);
        ASSERT_TRUE(ui().Drag("UI Root/CenterAnchor/StageViewContainer/ScrollView/" + page, {c.dragX, 0}, 10));
        StepFor(1.5f);
        EXPECT_NEAR(TargetX(), -720.0f * c.page, 0.5f);
        EXPECT_NEAR(strip().localPosition().x, -720.0f * c.page, 0.5f);
        EXPECT_EQ(Shown(std::string(kMap) + "/Select/Pre"), c.pre);
        EXPECT_EQ(Shown(std::string(kMap) + "/Select/Next"), c.next);
    }
}

TEST_F(StageMapTest, ALockedStageTakesNoClickAndAnOpenOneShowsItsPopup) {
    UseChapters({0, 0, 0});
    profile().currentStageIndex = 1;
    OpenMap();
    // Stage 1 is current, so stage 2 is the first one still locked.
    EXPECT_FALSE(map().stagePoints[2]->GetComponent<engine::UIButton>()->isEnabled());
    EXPECT_TRUE(map().stagePoints[1]->GetComponent<engine::UIButton>()->isEnabled());
    // Calls the click handler directly with the button's object, whose name carries the stage key.
    map().OnSelectedStage(&map().stagePoints[1]->gameObject());
    EXPECT_TRUE(Shown(kPopup));
    EXPECT_EQ(map().selectedStageData.index, 1);
    EXPECT_EQ(Text(std::string(kPopup) + "/TopBG/TitleBG/Label"), "STAGE 2");
}

TEST_F(StageMapTest, ThePopupShowsScoresRewardsAndTheBonus) {
    UseChapters({0, 0});
    StageData& row = GameDataBase::GetInstance().stageDatase[0];
    row.score0 = 0, row.score1 = 1500, row.score2 = 123456;
    row.rewardGold0 = 150, row.rewardGold1 = 0, row.rewardGold2 = 3000;
    row.bonusGold = 2500, row.bonusCash = 0, row.bonusTnt = 2;
    profile().currentMedalTypes[0] = MedalType::Mark_GoldSkull;
    OpenMap();
    map().OnSelectedStage(&map().stagePoints[0]->gameObject());
    const std::string p = kPopup;
    // A zero score or prize leaves its label empty instead of showing "0".
    EXPECT_EQ(Text(p + "/Grid/Bronze/ScoreLabel"), "");
    EXPECT_EQ(Text(p + "/Grid/Silver/ScoreLabel"), "1,500");
    EXPECT_EQ(Text(p + "/Grid/Gold/ScoreLabel"), "123,456");
    EXPECT_EQ(Text(p + "/Grid/Silver/PrizeLabel"), "");
    EXPECT_EQ(Text(p + "/Grid/Gold/PrizeLabel"), "3,000");
    EXPECT_TRUE(Shown(p + "/TopBG/LastMedalSprite/GoldRay"));
    EXPECT_TRUE(Shown(p + "/BonusReward"));
    EXPECT_TRUE(Shown(p + "/BonusReward/TitleLabel"));
    // The bonus is unclaimed, so its title shows and the claimed mark stays hidden.
    EXPECT_FALSE(Shown(p + "/BonusReward/Clear"));
    EXPECT_TRUE(Shown(p + "/BonusReward/Grid/RewardItemGold"));
    // An amount of zero hides its whole item, not just the number.
    EXPECT_FALSE(Shown(p + "/BonusReward/Grid/RewardItemCash"));
    EXPECT_EQ(Text(p + "/BonusReward/Grid/RewardItemGold/RewardLabel"), "2,500");
    EXPECT_EQ(Text(p + "/BonusReward/Grid/RewardItemTNT/RewardLabel"), "2");
}

TEST_F(StageMapTest, AClaimedBonusWithoutAmountsStillShowsItsMark) {
    UseChapters({0, 0});
    StageData& row = GameDataBase::GetInstance().stageDatase[1];
    row.bonusGold = row.bonusCash = row.bonusTnt = 0;
    profile().currentStageIndex = 1;
    OpenMap();
    map().OnSelectedStage(&map().stagePoints[1]->gameObject());
    EXPECT_FALSE(Shown(std::string(kPopup) + "/BonusReward"));
    // The popup is filled when a stage is selected, so the flag needs another selection before it
    // shows. Claimed, the bonus box appears even with nothing to list, with its mark in place of
    // the title.
    profile().isGetStageBonusReward[1] = true;
    map().OnSelectedStage(&map().stagePoints[1]->gameObject());
    EXPECT_TRUE(Shown(std::string(kPopup) + "/BonusReward"));
    EXPECT_TRUE(Shown(std::string(kPopup) + "/BonusReward/Clear"));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/BonusReward/TitleLabel"));
}

TEST_F(StageMapTest, AButtonWhoseNameIsNoStageKeyOpensNothing) {
    UseChapters({0, 0});
    OpenMap();
    // An empty name, letters before or after the digit, and two whole numbers that match no row,
    // since the only keys are 0 and 1.
    for (const char* name : {"", "x1", "1x", "-1", "99"}) {
        engine::GameObject* fake = engine::GameObject::Create(name);
        map().OnSelectedStage(fake);
        EXPECT_FALSE(Shown(kPopup)) << "'" << name << "'";
    }
}

}  // namespace
}  // namespace game::testing
