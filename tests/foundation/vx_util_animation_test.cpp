/*
 * Checks that a coroutine waiting on an animation player resumes at the right moment, and that an
 * opening clip hands over to a looping idle clip. The fixture loads two clips into a player on a
 * model and adds a behaviour to run coroutines; each test then starts one and steps the world
 * forward.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/io/resources.h"
#include "foundation/util/vx_util.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class AnimationWaiter : public engine::Behaviour {
public:
    bool done = false;
    engine::Co WaitThenMark(engine::Ptr<engine::Animation> animation) {
        co_await VxUtil::WaitForAnimation(animation);
        done = true;
    }
};

class VxUtilAnimation : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The clip lasts one second and moves the child named Part from x 0 to x 1. The %s takes
        // the wrap mode, and the filled text has to fit the 512 bytes below or snprintf cuts it
        // short.
        const char* clip = R"({"wrapMode": "%s", "tracks": [{"path": "Part", "property": "localPosition",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})";
        char text[512];
        std::snprintf(text, sizeof text, clip, "Once");
        WriteResource("Anim/Open.anim", text);
        std::snprintf(text, sizeof text, clip, "Once");
        WriteResource("Anim/Idle.anim", text);
        model = engine::GameObject::Create("Model");
        engine::GameObject::Create("Part", &model->transform());
        // The model stays inactive until the clip list, default clip and playAutomatically are
        // set, and is switched on only then.
        model->SetActive(false);
        animation = model->AddComponent<engine::Animation>();
        for (const char* name : {"Anim/Open", "Anim/Idle"}) animation->clips.emplace_back(engine::Resources::Load<engine::AnimationClip>(name));
        animation->clip = animation->clips.front();
        animation->playAutomatically = false;
        waiter = model->AddComponent<AnimationWaiter>();
        model->SetActive(true);
    }

    engine::GameObject* model = nullptr;
    engine::Animation* animation = nullptr;
    AnimationWaiter* waiter = nullptr;
};

TEST_F(VxUtilAnimation, TheWaitEndsWhenTheClipStops) {
    animation->Play("Open");
    waiter->StartCoroutine(waiter->WaitThenMark(animation));
    StepFor(0.5f);
    EXPECT_FALSE(waiter->done);
    // 0.5 + 0.7 = 1.2 seconds, past the clip's one-second end.
    StepFor(0.7f);
    EXPECT_TRUE(waiter->done);
}

TEST_F(VxUtilAnimation, TheWaitEndsAtOnceForALoopingPlayer) {
    // A looping player does not stop by itself, so waiting for its end would hang the coroutine.
    animation->wrapMode = engine::WrapMode::Loop;
    animation->Play("Open");
    waiter->StartCoroutine(waiter->WaitThenMark(animation));
    Step(2);
    EXPECT_TRUE(waiter->done);
}

TEST_F(VxUtilAnimation, AnOpeningClipOnceThenTheIdleClipLooped) {
    waiter->StartCoroutine(VxUtil::AutoPlayAtEndAnimation(model, "Open", "Idle"));
    StepFor(0.5f);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    StepFor(1.0f);
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    EXPECT_EQ(animation->GetState("Idle")->wrapMode, engine::WrapMode::Loop);
    // Idle's file says Once and lasts one second, so still playing after three more seconds shows
    // that it repeats.
    StepFor(3.0f);
    EXPECT_TRUE(animation->IsPlaying("Idle"));
}

}  // namespace
}  // namespace game
