// Tweeners: forwards and back, loops, ping-pong, delays, the time scale, eases, and their
// finished lists; on UI widgets and on plain 3D objects alike.
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_color.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_rotation.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/tween_width.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;

namespace {

// Each test that needs the plain object calls MakeTween first: it loads a one-object scene, stores
// the tween in tween_ and counts its finishes in finished_. X() reads through tween_, so it needs
// that call, and a second call moves tween_ to the new scene's object while finished_ keeps its
// count.
class UiTweenTest : public WorldTest {
protected:
    // A plain object (no UI) with a position tween from 0 to 10 on x over one second.
    TweenPosition* MakeTween(const std::string& extra = "") {
        // The extra text lands inside the component's braces right after the duration, so it must
        // begin with a comma, as in , "style": "Loop".
        WriteResource("Scenes/Tween.json", R"({"name": "Tween", "children": [{"name": "Barrel", "components": [
            {"type": "TweenPosition", "from": [0, 0, 0], "to": [10, 0, 0], "duration": 1)" + extra + "}]}]}");
        SceneManager::LoadScene("Tween");
        // The frame has zero length, so the tween still stands at its start when the test begins
        // to count time.
        Step(1, 0);  // the scene switches at the end of this frame
        tween_ = GameObject::Find("Barrel")->GetComponent<TweenPosition>();
        tween_->onFinished.clear();
        EventDelegate::Add(tween_->onFinished, [this] { ++finished_; });
        return tween_;
    }
    float X() const { return tween_->transform().localPosition().x; }

    TweenPosition* tween_ = nullptr;
    int finished_ = 0;
};

TEST_F(UiTweenTest, PlaysForwardOnceThenStopsAndReportsOnce) {
    MakeTween();
    // 25 steps of 0.02 s make 0.5 s, half the duration, so x is 10 * 0.5 = 5.
    Step(25, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-3);
    Step(25, 0.02f);
    EXPECT_NEAR(X(), 10, 1e-4);
    EXPECT_FALSE(tween_->enabled());
    EXPECT_EQ(finished_, 1);
    // The finished tween has switched itself off, so ten more steps must not report again.
    Step(10, 0.02f);
    EXPECT_EQ(finished_, 1);

    tween_->PlayReverse();
    Step(25, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-3);
    // The two runs back add up to 1.1 s for a way of one second; the excess must stop at 0, not
    // run past it.
    Step(30, 0.02f);
    EXPECT_NEAR(X(), 0, 1e-4);
    EXPECT_EQ(finished_, 2);

    // Reset shows the start of the direction now; played forward it starts over.
    tween_->Play(true);
    tween_->ResetToBeginning();
    EXPECT_EQ(X(), 0);
    Step(10, 0.02f);
    EXPECT_NEAR(X(), 2, 1e-3);
}

TEST_F(UiTweenTest, LoopAndPingPong) {
    MakeTween(R"(, "style": "Loop")");
    // 1.5 s wraps once at 1 s and leaves half a way, x = 5; a loop has no end, so it stays enabled
    // and reports nothing.
    Step(75, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-2);
    EXPECT_TRUE(tween_->enabled());
    EXPECT_EQ(finished_, 0);

    MakeTween(R"(, "style": "PingPong")");
    Step(75, 0.02f);  // up in one second, half way back in the next half
    EXPECT_NEAR(X(), 5, 1e-2);
    EXPECT_EQ(tween_->direction(), -1);
    // At 2.5 s in all it has touched 0 at 2 s and is half way up again, hence the same x with the
    // direction turned.
    Step(50, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-2);
    EXPECT_EQ(tween_->direction(), 1);
}

TEST_F(UiTweenTest, DelayWaitsBeforeMoving) {
    MakeTween(R"(, "delay": 0.5)");
    Step(20, 0.02f);
    EXPECT_EQ(X(), 0);
    Step(30, 0.02f);  // 0.5 s of delay, then 0.5 s of motion
    EXPECT_NEAR(X(), 5, 1e-2);
}

TEST_F(UiTweenTest, ScaledTimeUnlessTheTweenIgnoresIt) {
    MakeTween();
    Time::SetTimeScale(0);
    Step(25, 0.02f);
    EXPECT_EQ(X(), 0);
    Time::SetTimeScale(0.5f);
    // 50 steps of 0.02 s at half speed count as 0.5 s for the tween.
    Step(50, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-3);

    Time::SetTimeScale(0);
    MakeTween(R"(, "ignoreTimeScale": true)");
    Step(25, 0.02f);
    EXPECT_NEAR(X(), 5, 1e-3);
    Time::SetTimeScale(1);
}

TEST_F(UiTweenTest, EasesShapeTheWay) {
    EXPECT_FLOAT_EQ(UITweener::Ease(UITweenMethod::Linear, 0.25f), 0.25f);
    EXPECT_NEAR(UITweener::Ease(UITweenMethod::EaseIn, 0.5f), 1 - std::sin(Mathf::PI / 4), 1e-6);
    EXPECT_NEAR(UITweener::Ease(UITweenMethod::EaseOut, 0.5f), std::sin(Mathf::PI / 4), 1e-6);
    EXPECT_NEAR(UITweener::Ease(UITweenMethod::EaseInOut, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(UITweener::Ease(UITweenMethod::BounceOut, 1.0f), 1.0f, 1e-6);
    EXPECT_NEAR(UITweener::Ease(UITweenMethod::BounceIn, 0.0f), 0.0f, 1e-6);
    // Whatever the curve, it must start at 0 and end at 1, or a tween would miss its from and to
    // values.
    for (UITweenMethod m : {UITweenMethod::EaseIn, UITweenMethod::EaseOut, UITweenMethod::EaseInOut}) {
        EXPECT_NEAR(UITweener::Ease(m, 0), 0, 1e-6);
        EXPECT_NEAR(UITweener::Ease(m, 1), 1, 1e-6);
    }
    MakeTween(R"(, "method": "EaseOut")");
    Step(25, 0.02f);
    // Half the time gives sin(45 degrees) = 0.707 of the way, so x is about 7.07 rather than 5.
    EXPECT_NEAR(X(), 10 * std::sin(Mathf::PI / 4), 1e-2);
}

TEST_F(UiTweenTest, EachKindMovesItsProperty) {
    WriteResource("Scenes/Kinds.json", R"({"name": "Kinds", "children": [
        {"name": "Panel", "components": [{"type": "UIPanel"}, {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 1}],
         "children": [{"name": "Sprite", "components": [{"type": "UISprite"},
            {"type": "TweenColor", "from": [1, 1, 1, 1], "to": [1, 0, 0, 1], "duration": 1},
            {"type": "TweenWidth", "from": 100, "to": 200, "duration": 1},
            {"type": "TweenScale", "from": [1, 1, 1], "to": [3, 3, 3], "duration": 1},
            {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, 360], "duration": 1}]}]}]})");
    SceneManager::LoadScene("Kinds");
    Step(1, 0);
    Step(25, 0.02f);
    EXPECT_NEAR(GameObject::Find("Panel")->GetComponent<UIPanel>()->alpha(), 0.5f, 1e-3);
    GameObject* sprite = GameObject::Find("Panel/Sprite");
    EXPECT_NEAR(sprite->GetComponent<UISprite>()->color().g, 0.5f, 1e-3);
    EXPECT_EQ(sprite->GetComponent<UISprite>()->width(), 150);
    EXPECT_NEAR(sprite->transform().localScale().x, 2, 1e-3);
    // The angles themselves are blended: as orientations 0 and 360 degrees are the same, and a
    // blend of those would not turn.
    EXPECT_NEAR(sprite->transform().localEulerAngles().z, 180, 1e-2);  // a whole turn over the second
}

}  // namespace
