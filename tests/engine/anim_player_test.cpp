// The clip player: events per pass in both directions, fades and blends, wrap modes, Play
// stopping the others, hidden models, and the state player on top.
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/io/resources.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;

namespace {

// Receives clip events on the model that holds the player and logs them in order. Its two flags
// let a test stop or destroy the player from inside an event, while the player is still advancing.
class EventProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    bool stopOnMark = false;
    bool destroyOnMark = false;

    void OnMark() {
        // Logged before the flags act, so the event that ends playback is itself counted.
        calls.push_back("mark@" + std::to_string(Time::frameCount()));
        if (stopOnMark) GetComponent<Animation>()->Stop();
        if (destroyOnMark) Destroy(&gameObject());
    }
    // Takes the event's "argument" from the clip file, which tells the two events of "Steps"
    // apart.
    void OnStep(std::string side) { calls.push_back(side); }

    static void Describe(TypeInfo<EventProbe>& t) {
        // Events name their receiver as text, so a method must be registered here under the name
        // the clip file uses.
        t.Method("OnMark", &EventProbe::OnMark).Method("OnStep", &EventProbe::OnStep);
    }
};

// Clip "Move": the child "Part" goes from x 0 to x 10 over 1 s; "Lift": y 0 to 10.
constexpr const char* kMove = R"({"wrapMode": "%s", "tracks": [{"path": "Part", "property": "localPosition",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
    "events": [{"time": 0.5, "function": "OnMark"}]})";

// Writes a few small clips before each test and builds models to play them. The positions of
// "Part" double as a readout: "Move" changes only x and "Lift" holds only y, so a blend of the two
// shows both weights.
class AnimPlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Registered before MakeModel() adds the component to a model.
        RegisterComponent<EventProbe>("EventProbe");
        WriteClip("Move", "Default");
        // Both keys hold y 10, so this pose is constant and the part's y depends on the clip's
        // weight alone.
        WriteResource("Anim/Lift.anim", R"({"tracks": [{"path": "Part", "property": "localPosition",
            "keys": [{"time": 0, "value": [0, 10, 0]}, {"time": 1, "value": [0, 10, 0]}]}]})");
        // There are no keys to give this clip a length, so it is stated. One event sits exactly on
        // the loop seam at 0, the other halfway.
        WriteResource("Anim/Steps.anim", R"({"length": 1, "wrapMode": "Loop", "events": [
            {"time": 0, "function": "OnStep", "argument": "left"}, {"time": 0.5, "function": "OnStep", "argument": "right"}]})");
        WriteResource("Anim/Spin.anim", R"({"tracks": [{"path": "Part", "property": "localRotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 270, 0]}]}]})");
    }
    // Writes the "Move" motion under another name or wrap mode. A clip that was loaded before
    // stays cached, so a test that rewrites one has to call Resources::UnloadAll() first.
    void WriteClip(const std::string& name, const std::string& wrap) {
        char text[1024];
        // kMove is a format string with one %s; any further percent sign added to it would be read
        // as a format too.
        std::snprintf(text, sizeof text, kMove, wrap.c_str());
        WriteResource("Anim/" + name + ".anim", text);
    }

    // A model with a child "Part" and a player holding the named clips (the first is the default).
    Animation* MakeModel(std::vector<std::string> clipNames, bool playAutomatically = false) {
        // The members point at the newest model only. A test that builds several must keep its own
        // pointers to the earlier ones.
        model = GameObject::Create("Model");
        part = GameObject::Create("Part", &model->transform());
        probe = model->AddComponent<EventProbe>();
        // Fields first, then the player's hooks: as a loaded model gets them.
        model->SetActive(false);
        // Added while the model is inactive, so playAutomatically and the clips are in place
        // before the player is enabled.
        Animation* anim = model->AddComponent<Animation>();
        anim->playAutomatically = playAutomatically;
        for (const std::string& n : clipNames) {
            AnimationClip* c = Resources::Load<AnimationClip>("Anim/" + n);
            EXPECT_NE(c, nullptr) << n << AllErrors();
            anim->clips.emplace_back(c);
        }
        // Needs at least one name, as front() of an empty list is undefined.
        anim->clip = anim->clips.front();
        // Activation enables the player, which starts the default clip if playAutomatically is
        // set.
        model->SetActive(true);
        return anim;
    }
    Vector3 PartPosition() const { return part->transform().localPosition(); }

    GameObject* model = nullptr;
    GameObject* part = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimPlayerTest, PlayMovesThePartOnScaledTimeAndOnceEndsAtTheLastPose) {
    Animation* anim = MakeModel({"Move"});
    ASSERT_TRUE(anim->Play("Move"));
    // 25 steps of 0.02 s are half of the one-second clip, so x is 5.
    Step(25, 0.02f);
    EXPECT_NEAR(PartPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Move"));
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(PartPosition().x, 5.0f, 1e-3f) << "time scale 0 freezes clips";
    Time::SetTimeScale(1);
    Step(30);
    EXPECT_NEAR(PartPosition().x, 10.0f, 1e-4f) << "a Once clip is posed at its end before it stops";
    EXPECT_FALSE(anim->IsPlaying("Move"));
    EXPECT_FALSE(anim->isPlaying());
    // Only the clock goes back to 0; the part keeps its end pose at x 10.
    EXPECT_FLOAT_EQ((*anim)["Move"].time(), 0.0f) << "a finished Once clip is rewound";
}

TEST_F(AnimPlayerTest, APlayerOnUnscaledTimeMovesWhileTheGameIsFrozen) {
    WriteResource("Anim/Glide.anim", R"({"tracks": [{"path": "Part", "property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})");
    struct Case {
        const char* clipName;  // "Move" sends an event, "Glide" none: both ways a player is advanced
        AnimationUpdateMode mode;
        float expectedX;
    } cases[] = {{"Move", AnimationUpdateMode::UnscaledTime, 5.0f},
                 {"Glide", AnimationUpdateMode::UnscaledTime, 5.0f},
                 {"Move", AnimationUpdateMode::Normal, 0.0f},
                 {"Glide", AnimationUpdateMode::Normal, 0.0f}};
    std::vector<GameObject*> parts;
    for (const Case& c : cases) {
        Animation* anim = MakeModel({c.clipName});
        anim->updateMode = c.mode;
        ASSERT_TRUE(anim->Play(c.clipName));
        // MakeModel() overwrites `part` on each pass, so the four parts are collected for the
        // checks after the loop.
        parts.push_back(part);
    }
    Time::SetTimeScale(0);
    // Half a second of real time passes while scaled time stands still. Unscaled players reach x 5
    // and normal ones stay at 0.
    Step(25, 0.02f);
    // Put back before the checks, since the time scale is global.
    Time::SetTimeScale(1);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_NEAR(parts[i]->transform().localPosition().x, cases[i].expectedX, 1e-3f) << cases[i].clipName << " " << i;
}

TEST_F(AnimPlayerTest, EventsFireOncePerPassForwardsAndBackwardsInEveryWrapMode) {
    // The mark sits at 0.5 s, so each one-second pass crosses it once. PingPong over 4 s makes
    // four passes, and Loop at speed 2.5 covers 10 s of clip in 4 s, giving 10 marks. Once and
    // ClampForever get 3 s but cross it a single time.
    struct Case {
        const char* wrap;
        float speed;
        float startTime;
        int frames;  // of 0.1 s
        size_t marks;
    } cases[] = {
        {"Once", 1, 0, 30, 1},       {"Once", -1, 1, 30, 1},       {"Loop", 1, 0, 30, 3},
        {"Loop", -1, 3, 30, 3},      {"ClampForever", 1, 0, 30, 1}, {"PingPong", 1, 0, 40, 4},
        {"PingPong", -1, 4, 40, 4},  {"Loop", 2.5f, 0, 40, 10},
    };
    for (const Case& c : cases) {
        // The same file is rewritten with another wrap mode, so the cached clip has to go first.
        Resources::UnloadAll();
        WriteClip("Move", c.wrap);
        Animation* anim = MakeModel({"Move"});
        AnimationState& state = (*anim)["Move"];
        state.speed = c.speed;
        // Set before Play(), which starts from this time. A backward run needs it: from 0 a Once
        // clip at speed -1 would have nothing left to play.
        state.SetTime(c.startTime);
        anim->Play("Move");
        Step(c.frames, 0.1f);
        EXPECT_EQ(probe->calls.size(), c.marks) << c.wrap << " speed " << c.speed;
        // Removed at once, so that the old model does not go on playing beside the next one.
        DestroyImmediate(model);
    }
}

TEST_F(AnimPlayerTest, EventsAtTheStartAndAtTheLoopSeamFireEachPassWithTheirArgument) {
    Animation* anim = MakeModel({"Steps"});
    anim->Play("Steps");
    Step(1, 0.25f);
    // The clip starts at 0, so "left" falls at 0, 1 and 2 s and "right" at 0.5 and 1.5 s. The
    // third "right", at 2.5 s, is not reached.
    Step(8, 0.25f);  // 2.25 s in all
    EXPECT_THAT(probe->calls, ElementsAre("left", "right", "left", "right", "left"));
}

TEST_F(AnimPlayerTest, AReceiverThatStopsOrDestroysThePlayerEndsTheBatchSafely) {
    WriteClip("Move", "Loop");
    Animation* anim = MakeModel({"Move"});
    probe->stopOnMark = true;
    anim->Play("Move");
    // Three seconds of looping would give three marks if Stop() did not take effect.
    Step(30, 0.1f);
    EXPECT_EQ(probe->calls.size(), 1u) << "Stop inside an event ends the looping clip";
    EXPECT_FALSE(anim->isPlaying());

    probe->stopOnMark = false;
    probe->destroyOnMark = true;
    // The handle turns false once the object is destroyed, whereas the raw `model` pointer would
    // dangle. The probe dies with the model too, so its log is not read after this.
    Ptr<GameObject> handle(model);
    anim->Play("Move");
    // Stop() rewound the clip, so one second from the start crosses the mark again.
    Step(10, 0.1f);
    EXPECT_FALSE(handle) << "destroyed by its own event, nothing else fired";
    EXPECT_EQ(errors().size(), 0u) << AllErrors();
}

TEST_F(AnimPlayerTest, APartThatLeavesTheModelIsFollowedOrDroppedAndAReplacementIsFoundOnTheNextPlay) {
    WriteClip("Loop", "Loop");
    Animation* anim = MakeModel({"Loop"});
    ASSERT_TRUE(anim->Play("Loop"));
    Step(5, 0.1f);
    EXPECT_NEAR(PartPosition().x, 5.0f, 1e-3f);

    // Moved out of the model, the part is still the one the clip animates.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // Passing false keeps the local position, so x goes on from 5 instead of being recalculated
    // for the new parent.
    part->transform().SetParent(&elsewhere->transform(), false);
    Step(2, 0.1f);
    EXPECT_NEAR(PartPosition().x, 7.0f, 1e-3f);

    // Destroyed there, it is gone for the clip, which goes on without it.
    DestroyImmediate(elsewhere);
    // The clip still has a track for the part, which now has no target, and must keep running all
    // the same.
    Step(2, 0.1f);
    EXPECT_TRUE(anim->IsPlaying("Loop"));

    // A new part of that name is found when the clip is played again.
    anim->Stop();
    // Stop() has rewound the clip, so the new part is expected at x 3 after 0.3 s.
    part = GameObject::Create("Part", &model->transform());
    ASSERT_TRUE(anim->Play("Loop"));
    Step(3, 0.1f);
    EXPECT_NEAR(PartPosition().x, 3.0f, 1e-3f);

    // A part destroyed inside the model, with a twin made in the same frame, leaves the clip
    // posing the twin once it is played again.
    Destroy(part);
    // Destroy() takes effect only at the end of the frame, so for a moment the model has two
    // children named "Part".
    anim->Stop();
    part = GameObject::Create("Part", &model->transform());
    // This step lets the old part go, so the next Play() has only the twin to find.
    Step(1, 0.1f);
    ASSERT_TRUE(anim->Play("Loop"));
    Step(4, 0.1f);
    EXPECT_NEAR(PartPosition().x, 4.0f, 1e-3f);
}

TEST_F(AnimPlayerTest, PlayStopsTheOtherClipsAndStopRewinds) {
    Animation* anim = MakeModel({"Move", "Lift"});
    anim->Play("Move");
    Step(10);
    // Play() ends the other clip immediately and rewinds it, with no fade and no frame in between.
    anim->Play("Lift");
    EXPECT_FALSE(anim->IsPlaying("Move"));
    EXPECT_TRUE(anim->IsPlaying("Lift"));
    EXPECT_FLOAT_EQ((*anim)["Move"].time(), 0.0f);
    // One step is needed for "Lift" to pose the part; its value is the same at any time.
    Step(1);
    EXPECT_NEAR(PartPosition().y, 10.0f, 1e-4f);
    anim->Stop("Lift");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("Nope")) << "an unknown clip plays nothing";
    // Indexing with an unknown name still gives a state that can be read, with length 0.
    EXPECT_EQ((*anim)["Nope"].length(), 0.0f) << "and its state is a harmless stand-in";
}

TEST_F(AnimPlayerTest, CrossFadeMovesTheWeightsLinearlyAndStopsTheFadedClip) {
    Animation* anim = MakeModel({"Lift", "Move"});
    anim->Play("Lift");
    // Lets "Lift" take hold at full weight, so the fade starts from 1 and 0.
    Step(1);
    anim->CrossFade("Move", 0.2f);
    // 0.1 s is half of the 0.2 s fade.
    Step(5, 0.02f);
    EXPECT_NEAR((*anim)["Lift"].weight, 0.5f, 1e-4f);
    EXPECT_NEAR((*anim)["Move"].weight, 0.5f, 1e-4f);
    // Lift holds y 10; Move is at x 1 after 0.1 s: half of each.
    EXPECT_NEAR(PartPosition().y, 5.0f, 1e-3f);
    EXPECT_NEAR(PartPosition().x, 0.5f, 1e-3f);
    // Brings the total to 0.22 s, just past the end of the fade.
    Step(6, 0.02f);
    EXPECT_FALSE(anim->IsPlaying("Lift")) << "a clip faded out by a cross-fade stops";
    EXPECT_FLOAT_EQ((*anim)["Move"].weight, 1.0f);
}

TEST_F(AnimPlayerTest, BlendAboveOneOutweighsTheOtherClipsWithoutStoppingThem) {
    Animation* anim = MakeModel({"Lift", "Move"});
    anim->Play("Lift");
    (*anim)["Move"].speed = 0;
    (*anim)["Move"].SetTime(1);  // x 10
    // "Move" is held at its end by speed 0, so only the weights can change the pose. Unlike
    // CrossFade(), Blend() leaves "Lift" running.
    anim->Blend("Move", 3.0f, 0.3f);
    // 15 steps of 0.02 s cover the full 0.3 s, so the weight has reached its target of 3.
    Step(15, 0.02f);
    EXPECT_NEAR((*anim)["Move"].weight, 3.0f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Lift"));
    // Weights 1 and 3: a quarter of Lift's y 10, three quarters of Move's x 10.
    EXPECT_NEAR(PartPosition().y, 2.5f, 1e-3f);
    // Weights are divided by their sum when it is above 1: 10 * 3 / 4 is 7.5.
    EXPECT_NEAR(PartPosition().x, 7.5f, 1e-3f);
}

TEST_F(AnimPlayerTest, RotationKeysTurnPastHalfATurnAndBlendOnTheShortArc) {
    Animation* anim = MakeModel({"Spin"});
    (*anim)["Spin"].speed = 0;
    (*anim)["Spin"].SetNormalizedTime(2.0f / 3.0f);
    anim->Play("Spin");
    anim->Sample();
    // Two thirds of 270 degrees is 180. Turning along the short arc between the two keys would go
    // 90 degrees the other way and show 300 here.
    EXPECT_NEAR(part->transform().localEulerAngles().y, 180.0f, 1e-2f);
}

TEST_F(AnimPlayerTest, WrapModesPoseLoopPingPongAndClampForever) {
    // Loop at 2.25 s is 0.25 s into its third pass, so x is 2.5. PingPong at 1.25 s is on its way
    // back at 0.75, so x is 7.5. ClampForever and Once both rest at x 10, but only the first still
    // counts as playing.
    struct Case {
        const char* wrap;
        float seconds;
        float x;
        bool playing;
    } cases[] = {
        {"Loop", 2.25f, 2.5f, true}, {"PingPong", 1.25f, 7.5f, true},
        {"ClampForever", 3.0f, 10.0f, true}, {"Once", 3.0f, 10.0f, false},
    };
    for (const Case& c : cases) {
        Resources::UnloadAll();
        WriteClip("Move", c.wrap);
        Animation* anim = MakeModel({"Move"});
        anim->Play("Move");
        StepFor(c.seconds, 0.05f);
        EXPECT_NEAR(PartPosition().x, c.x, 1e-3f) << c.wrap;
        EXPECT_EQ(anim->IsPlaying("Move"), c.playing) << c.wrap;
        DestroyImmediate(model);
    }
}

TEST_F(AnimPlayerTest, AHiddenModelReportsNothingPlayingAndRestartsItsDefaultClipWhenShown) {
    WriteClip("Move", "Loop");
    Animation* anim = MakeModel({"Move"}, true);
    EXPECT_TRUE(anim->IsPlaying("Move")) << "playAutomatically starts the default clip";
    Step(10);
    // Hiding the model ends playback rather than pausing it, which is why the time is 0 when it is
    // shown again.
    model->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying("Move"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("Move")) << "a hidden model plays nothing";
    Step(10);
    model->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Move"));
    EXPECT_FLOAT_EQ((*anim)["Move"].time(), 0.0f) << "it starts again from the beginning";
}

TEST_F(AnimPlayerTest, SampleAppliesThePoseAtTheStateTimeWithoutAdvancing) {
    Animation* anim = MakeModel({"Move"});
    anim->Play("Move");
    (*anim)["Move"].SetTime(0.3f);
    // Poses the part at 0.3 s without a frame passing, so the state's time stays where it was set.
    anim->Sample();
    EXPECT_NEAR(PartPosition().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ((*anim)["Move"].time(), 0.3f);

    // A stopped clip rewound and shown at its first pose, as a bolt pull is before it replays.
    anim->Stop("Move");
    // A position that no clip gives, so that it shows whether a Sample() call wrote to the part.
    part->transform().SetLocalPosition({4, 4, 4});
    anim->Sample();
    EXPECT_NEAR(PartPosition().x, 4.0f, 1e-4f) << "Sample() poses playing clips only";
    // Sampling by name also poses a stopped clip. Stop() rewound it, so the part goes to the first
    // key at x 0.
    anim->Sample("Move");
    EXPECT_NEAR(PartPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying("Move"));
}

TEST_F(AnimPlayerTest, LoadedModelPlaysItsDefaultClipAndAnimatorJumpsToANormalizedTime) {
    LoadSceneFromText("Models", R"({"name": "Models", "children": [
        {"name": "Zombie", "components": [{"type": "Animation", "clip": "Anim/Move", "clips": ["Anim/Lift"]}],
         "children": [{"name": "Part"}]},
        {"name": "Boss", "components": [{"type": "Animator", "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Anim/Lift"}, {"name": "Walk", "clip": "Anim/Move", "speed": 2}]}],
         "children": [{"name": "Part"}]}]})");
    ASSERT_EQ(errors().size(), 0u) << AllErrors();
    GameObject* zombie = GameObject::Find("Zombie");
    EXPECT_TRUE(zombie->GetComponent<Animation>()->IsPlaying("Move"));
    // The default clip is not listed in "clips" but counts as one of the player's clips, next to
    // "Lift".
    EXPECT_EQ(zombie->GetComponent<Animation>()->GetClipCount(), 2);

    GameObject* boss = GameObject::Find("Boss");
    Animator* animator = boss->GetComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "Idle");
    // The third argument is a fraction of the clip, not seconds; the second is the layer.
    animator->Play("Walk", 0, 0.5f);
    Step(1, 0.05f);  // at speed 2: 0.5 + 0.1 of the clip
    EXPECT_NEAR(boss->transform().Find("Part")->localPosition().x, 6.0f, 1e-3f);
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    // The scene gives "Boss" only an Animator. It plays through an Animation on the same object,
    // whose states carry the Animator's state names.
    EXPECT_FALSE(boss->GetComponent<Animation>()->IsPlaying("Idle"));
    // No start time is given here, and that is what lets the running state keep its place at 0.6.
    animator->Play("Walk");
    EXPECT_NEAR((*boss->GetComponent<Animation>())["Walk"].normalizedTime(), 0.6f, 1e-4f)
        << "playing the current state again goes on from where it is";
}

TEST_F(AnimPlayerTest, ColourTracksTintTheRenderersMaterialSoAGroupedModelFlashesAsOne) {
    WriteResource("Anim/Flash.anim", R"({"tracks": [
        {"path": "Body", "property": "material._Color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 1]}]},
        {"path": "Body", "property": "material._EmissionColor", "interpolation": "step",
         "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 0.5, "value": [0, 0, 1, 1]}]},
        {"path": "Bare", "property": "material._Color", "keys": [{"time": 0, "value": [0, 1, 0, 1]}]}]})");
    LoadSceneFromText("Tint", R"({"name": "Tint", "children": [
        {"name": "Model", "components": [{"type": "Animation", "clip": "Anim/Flash"}], "children": [
            {"name": "Body", "id": "body", "components": [{"type": "MeshRenderer"}]},
            {"name": "Arm", "components": [{"type": "MeshRenderer", "materialGroup": "@body"}]},
            {"name": "Bare"}]}]})");
    ASSERT_EQ(errors().size(), 0u) << AllErrors();
    // Green fades from 1 to 0 over one second, so it is 0.4 after 0.6 s. The stepped emission
    // colour has already switched to blue at 0.5 s. "Bare" has no renderer, so its track has
    // nothing to tint.
    Step(24, 0.025f);  // 0.6 s of play
    GameObject* model = GameObject::Find("Model");
    Material* body = model->transform().Find("Body")->GetComponent<MeshRenderer>()->material();
    Color tint = body->GetColor(Material::kColor);
    EXPECT_NEAR(tint.g, 0.4f, 1e-3f);
    EXPECT_EQ(body->GetColor(Material::kEmissionColor), Color(0, 0, 1, 1));
    // "Arm" names the body as its materialGroup, so both renderers return the same material object
    // and one tint colours them together.
    EXPECT_EQ(model->transform().Find("Arm")->GetComponent<MeshRenderer>()->material(), body);
}

}  // namespace
