/*
 * Checks the helpers that restart, reverse and stop UI tweens, switch anchors on, set click
 * handlers and empty grids. Each test builds a few objects in a test world, calls a helper and
 * reads the components back, mostly without stepping a frame, since the helpers act at once.
 * UIHelper and VxUtil both have a reverse reset, but they treat the tween's position differently,
 * so one cannot replace the other.
 */
#include <gtest/gtest.h>

#include "engine/ui/tween_scale.h"
#include "engine/ui/tween_width.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class UIHelperTest : public engine::testing::WorldTest {
protected:
    // A scale tween from 1 to 3 that has played to its end (and so turned itself off).
    engine::TweenScale* FinishedScale(engine::GameObject* object) {
        auto* tween = object->AddComponent<engine::TweenScale>();
        tween->to = {3, 3, 3};
        // Setting the factor also applies it, so the object really stands at scale 3. It does not
        // switch the tween off, which is why that is done by hand.
        tween->SetTweenFactor(1);
        tween->SetEnabled(false);
        return tween;
    }
    static float ScaleOf(engine::GameObject* object) { return object->transform().localScale().x; }
};

TEST_F(UIHelperTest, ForwardRestartsOnlyTheObjectItselfUnlessAskedForChildren) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", &root->transform());
    engine::TweenScale* own = FinishedScale(root);
    engine::TweenScale* childs = FinishedScale(child);

    // With false the child keeps its finished state. The restarted tween is back at factor 0 and
    // its scale of 1 is applied at once, before any frame runs.
    UIHelper::ResetForwardTweener(root, false);
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(own->tweenFactor(), 0);
    EXPECT_EQ(ScaleOf(root), 1);
    EXPECT_FALSE(childs->enabled());
    EXPECT_EQ(ScaleOf(child), 3);

    UIHelper::ResetForwardTweener(root, true);
    EXPECT_TRUE(childs->enabled());
    EXPECT_EQ(ScaleOf(child), 1);
    // A null object is accepted and ignored.
    UIHelper::ResetForwardTweener(nullptr, true);
}

TEST_F(UIHelperTest, StopDisablesAtTheStartAndReverseTurnsBackFromWhereItStands) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::TweenScale* tween = FinishedScale(root);
    tween->SetEnabled(true);
    tween->SetTweenFactor(0.5f);

    UIHelper::ResetReverseTweener(root, false);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), -1);
    // Reversing leaves the factor at 0.5, so the tween runs back from where it stands without a
    // jump.
    EXPECT_EQ(tween->tweenFactor(), 0.5f);

    UIHelper::ResetStopTweener(root, false);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->tweenFactor(), 1);  // the start of a reversed tween is its end
    tween->PlayForward();
    UIHelper::ResetStopTweener(root, false);
    EXPECT_EQ(tween->tweenFactor(), 0);
}

TEST_F(UIHelperTest, TheObjectsOwnTweensOfTheFiveKindsRestart) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::TweenScale* scale = FinishedScale(root);
    auto* width = root->AddComponent<engine::TweenWidth>();
    width->SetEnabled(false);
    VxUtil::ResetTweener(root);
    EXPECT_TRUE(scale->enabled());
    EXPECT_EQ(scale->tweenFactor(), 0);
    // TweenWidth is not among the kinds that VxUtil restarts, so it stays off although it sits on
    // the same object.
    EXPECT_FALSE(width->enabled());
    VxUtil::ResetReverseTweener(root);
    EXPECT_EQ(scale->direction(), -1);
    // Unlike UIHelper's reverse, this one moves the tween to its far end first: the factor was 0
    // after the restart and is now 1, so the whole way back is played.
    EXPECT_EQ(scale->tweenFactor(), 1);
}

TEST_F(UIHelperTest, AnchorsOfInactiveDescendantsAreSwitchedOnToo) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &root->transform());
    auto* anchor = hidden->AddComponent<engine::UIAnchor>();
    anchor->SetEnabled(false);
    // The object is switched off as well as its anchor, so a search that skips inactive objects
    // would miss it.
    hidden->SetActive(false);
    VxUtil::ResetUiAnchors(root);
    EXPECT_TRUE(anchor->enabled());
}

TEST_F(UIHelperTest, AClickHandlerReplacesTheOneGiven) {
    engine::GameObject* target = engine::GameObject::Create("Map");
    auto* button = engine::GameObject::Create("Stage")->AddComponent<engine::UIButton>();
    // The last argument is the id of the handler to replace, and 0 means there is none. Callers
    // have to keep the id returned, because without it a second call adds a handler and one click
    // then runs both, as the last call here shows with its count of 2.
    std::uint64_t first = UIHelper::SetClickEventDelegate(target, *button, "OnStage", engine::Value(3), 0);
    std::uint64_t second = UIHelper::SetClickEventDelegate(target, *button, "OnStage", engine::Value(4), first);
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].id, second);
    EXPECT_EQ(button->onClick[0].method, "OnStage");
    UIHelper::SetClickEventDelegate(target, *button, "OnOther", engine::Value(), 0);
    EXPECT_EQ(button->onClick.size(), 2u);
}

TEST_F(UIHelperTest, AGridIsEmptiedAtOnce) {
    auto* grid = engine::GameObject::Create("Grid")->AddComponent<engine::UIGrid>();
    // Held through engine::Ptr because it reads as null once its object is destroyed, where a raw
    // pointer could not be tested.
    engine::Ptr<engine::GameObject> a = engine::GameObject::Create("A", &grid->transform());
    engine::GameObject::Create("B", &grid->transform());
    UIHelper::RemoveAllObjectFromGrid(*grid);
    // The children leave the grid during the call, so a layout made right afterwards no longer
    // counts them. By the end of the next step the object itself is gone.
    EXPECT_TRUE(grid->transform().children().empty());
    Step();
    EXPECT_FALSE(a);
}

}  // namespace
}  // namespace game
