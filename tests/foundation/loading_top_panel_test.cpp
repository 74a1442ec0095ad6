/*
 * Checks the loading overlay that hides itself when nobody else does. Each test shows the overlay
 * with SetActive, steps the world in frames of 0.02 s and reads the panel's timer and callback
 * around the 20 s limit. Hiding, by timeout or by the owner, resets the timer and drops the
 * callback, so a callback has to be set for each showing.
 */
#include <gtest/gtest.h>

#include "engine/ui/tween_rotation.h"
#include "foundation/startup/common.h"
#include "foundation/ui/loading_top_panel.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class LoadingTopPanelTest : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Placed inactive, as the panel starts counting when it is shown and each test picks that
        // moment itself.
        LoadSceneFromText("Screen", R"({"name": "Screen", "children": [
            {"template": "Prefabs/UI/LoadingTopPanel", "name": "LoadingTopPanel", "active": false}]})");
        // Hidden objects are not found by name; the scene's roots hold it.
        for (engine::GameObject* root : world().activeScene().GetRootGameObjects())
            if (root->name() == "LoadingTopPanel") overlay = root;
        ASSERT_NE(overlay, nullptr);
        panel = overlay->GetComponent<LoadingTopPanel>();
    }

    // Fixed steps of 0.02 s, one per frame.
    void Seconds(float seconds) { StepFor(seconds, 0.02f); }

    // Looked up once in SetUp, and valid while the overlay is hidden, because hiding does not
    // destroy it.
    engine::GameObject* overlay = nullptr;
    LoadingTopPanel* panel = nullptr;
};

// Steps to 19.9 s and then to 20.1 s, so the limit is pinned from both sides without resting on
// the exact frame.
TEST_F(LoadingTopPanelTest, ALeftOverlayHidesItselfAfterTwentySecondsAndCallsBackOnce) {
    int calls = 0;
    overlay->SetActive(true);
    panel->closeCallback = [&] { ++calls; };
    Seconds(19.9f);
    EXPECT_TRUE(overlay->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->showLoadingTimer, 0);
    EXPECT_FALSE(panel->closeCallback);
}

// The two showings last 38.5 s together before the first check, so a timer that carried over would
// have hidden the overlay long before.
TEST_F(LoadingTopPanelTest, EachShowingCountsItsTwentySecondsAfresh) {
    overlay->SetActive(true);
    Seconds(19.0f);
    overlay->SetActive(false);
    EXPECT_EQ(panel->showLoadingTimer, 0);
    overlay->SetActive(true);
    Seconds(19.5f);
    EXPECT_TRUE(overlay->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(overlay->activeSelf());
}

// The second showing runs past the limit on purpose: a callback left from the first would be
// called then.
TEST_F(LoadingTopPanelTest, HidingByItsOwnerDropsTheCallback) {
    int calls = 0;
    overlay->SetActive(true);
    panel->closeCallback = [&] { ++calls; };
    Seconds(5);
    overlay->SetActive(false);
    EXPECT_FALSE(panel->closeCallback);
    overlay->SetActive(true);
    Seconds(21);
    EXPECT_EQ(calls, 0);
}

// At a time scale of 0 the 30 s pass without counting, and a full 20 s are still needed
// afterwards. The scale is set back within the test, since the timeout cannot run without it.
TEST_F(LoadingTopPanelTest, TheTimeoutStandsStillWhileTheGameClockDoes) {
    overlay->SetActive(true);
    engine::Time::SetTimeScale(0);
    Seconds(30);
    EXPECT_TRUE(overlay->activeSelf());
    engine::Time::SetTimeScale(1);
    Seconds(20.1f);
    EXPECT_FALSE(overlay->activeSelf());
}

// Moves the tween to 0.7 while the overlay is hidden. One frame after showing, it must be near 0,
// which tells a restart from merely playing on.
TEST_F(LoadingTopPanelTest, ItsAnimationsStartFromTheBeginningWhenFirstShown) {
    auto* spin = overlay->transform().Find("Spinner")->gameObject().GetComponent<engine::TweenRotation>();
    ASSERT_NE(spin, nullptr);
    spin->SetTweenFactor(0.7f);
    overlay->SetActive(true);
    Step();
    EXPECT_TRUE(spin->enabled());
    EXPECT_LT(spin->tweenFactor(), 0.1f);
}

}  // namespace
}  // namespace game
