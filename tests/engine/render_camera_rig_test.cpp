// The pivot camera rig a game camera derives from, and the muzzle flash of a gun model.
#include "engine/render/camera.h"
#include "engine/render/muzzle_flash.h"
#include "engine/render/pivot_based_camera_rig.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;

namespace {

// Drives a camera rig subclass and a muzzle flash through stepped frames and checks what they did.
// TestRig logs the deltaTime it is given on a follow call and jumps to its target, so a test reads
// phase and count from the log and the target from the rig's position. Both fixtures build their
// objects in SetUp, after the base class has set up the world, and keep raw pointers to them for
// the length of one test. The rig's type has to be registered before the scene text names it.
class TestRig : public PivotBasedCameraRig {
public:
    std::vector<float> follows;  // deltaTime of each FollowTarget
    bool camAndPivotKnownOnAwake = false;

    static void Describe(TypeInfo<TestRig>& t) { t.Inherit<PivotBasedCameraRig>(); }

protected:
    // Stores the answer at the moment of the call. Asking for the camera and pivot later, in a
    // test, could not tell whether they were already found at this point.
    void OnRigAwake() override { camAndPivotKnownOnAwake = m_Cam && m_Pivot; }
    void FollowTarget(float deltaTime) override {
        follows.push_back(deltaTime);
        // The target may be null, as at the end of the targeting test. The call is logged before
        // this check, so a follow without a target still counts.
        if (Target()) transform().SetPosition(Target()->position());
    }
};

class CameraRigTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<TestRig>("TestRig");
        // The phase test counts on this step: 0.06 s of game time gives three fixed steps.
        Time::SetFixedDeltaTime(0.02f);
        LoadSceneFromText("Rig", R"({"name": "Root", "children": [
            {"name": "Player", "tag": "Player", "position": [1, 2, 3]},
            {"name": "CameraRig", "components": [{"type": "TestRig", "updateType": "LateUpdate"}], "children": [
                {"name": "Pivot", "children": [{"name": "MainCamera", "components": [{"type": "Camera"}]}]}]}]})");
        rig_ = GameObject::Find("CameraRig")->GetComponent<TestRig>();
        ASSERT_NE(rig_, nullptr) << AllErrors();
    }
    TestRig* rig_ = nullptr;
};

TEST_F(CameraRigTest, FindsItsCameraAndPivotBeforeItsOwnCreationStep) {
    EXPECT_TRUE(rig_->camAndPivotKnownOnAwake);
    EXPECT_EQ(rig_->cam()->name(), "MainCamera");
    EXPECT_EQ(rig_->pivot()->name(), "Pivot");
}

TEST_F(CameraRigTest, TargetsThePlayerAndFindsItAgainWhenItGoesAway) {
    Step();
    ASSERT_NE(rig_->Target(), nullptr);
    EXPECT_EQ(rig_->Target()->name(), "Player");
    EXPECT_NEAR(rig_->transform().position().z, 3.0f, 1e-5f);

    GameObject* first = GameObject::Find("Player");
    // Switched off rather than destroyed, so the rig's old target is still a live object and has
    // to be given up because it is inactive.
    first->SetActive(false);
    GameObject* second = GameObject::Create("Second");
    second->SetTag("Player");
    second->transform().SetPosition({0, 0, 9});
    Step();
    EXPECT_EQ(rig_->Target(), &second->transform());
    EXPECT_NEAR(rig_->transform().position().z, 9.0f, 1e-5f);

    // Both lines are needed. With auto-targeting left on, the next step could pick "Second", which
    // still carries the Player tag.
    rig_->autoTargetPlayer = false;
    rig_->SetTarget(nullptr);
    Step();
    EXPECT_EQ(rig_->Target(), nullptr) << "without auto-targeting nobody is picked";
}

TEST_F(CameraRigTest, FollowsInThePhaseItsUpdateTypeNames) {
    rig_->follows.clear();
    Step(2, 0.03f);  // one fixed step in the first frame, two in the second
    EXPECT_THAT(rig_->follows, ::testing::ElementsAre(0.03f, 0.03f)) << "late: once a frame, with the frame's time";

    rig_->updateType = FollowUpdateType::FixedUpdate;
    rig_->follows.clear();
    Step(2, 0.03f);
    // Each() also accepts an empty list, so the size check below is what proves that the follows
    // happened.
    EXPECT_THAT(rig_->follows, ::testing::Each(0.02f));
    EXPECT_EQ(rig_->follows.size(), 3u) << "fixed: once a fixed step, with the fixed step";

    rig_->updateType = FollowUpdateType::ManualUpdate;
    rig_->follows.clear();
    Step(3);
    EXPECT_TRUE(rig_->follows.empty());
    // Called outside a frame: the follow happens inside the call, with no step needed.
    rig_->ManualUpdate();
    EXPECT_EQ(rig_->follows.size(), 1u);
}

class MuzzleFlashTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* model = LoadTemplate("Rifle", R"({"name": "Rifle", "components": [
            {"type": "MuzzleFlash", "flash": "@flash"}],
            "children": [{"name": "Flash", "id": "flash"}]})");
        ASSERT_NE(model, nullptr) << AllErrors();
        rifle_ = Instantiate(model);
        muzzle_ = rifle_->GetComponent<MuzzleFlash>();
        flash_ = &rifle_->transform().Find("Flash")->gameObject();
    }
    GameObject* rifle_ = nullptr;
    MuzzleFlash* muzzle_ = nullptr;
    GameObject* flash_ = nullptr;
};

TEST_F(MuzzleFlashTest, AShotShowsTheFlashForItsTimeOfGameTime) {
    EXPECT_FALSE(flash_->activeSelf()) << "the flash is hidden until a shot";
    muzzle_->OnShoot(0.05f);
    EXPECT_TRUE(flash_->activeSelf());
    // Two frames make 0.04 s, still short of 0.05 s. The third makes 0.06 s and ends the flash.
    Step(2, 0.02f);
    EXPECT_TRUE(flash_->activeSelf());
    Step(1, 0.02f);
    EXPECT_FALSE(flash_->activeSelf());

    muzzle_->OnShoot(0.01f);
    Time::SetTimeScale(0);
    // Five frames of 0.02 s would outlast the 0.01 s flash if it ran on unscaled time.
    Step(5, 0.02f);
    EXPECT_TRUE(flash_->activeSelf()) << "a paused game holds the flash";
    Time::SetTimeScale(1);
    Step(1, 0.02f);
    EXPECT_FALSE(flash_->activeSelf());
}

TEST_F(MuzzleFlashTest, ANewShotStartsTheTimeAgainAndPuttingTheGunAwayHidesTheFlash) {
    muzzle_->OnShoot(0.05f);
    Step(2, 0.02f);
    muzzle_->OnShoot(0.05f);
    Step(2, 0.02f);
    EXPECT_TRUE(flash_->activeSelf()) << "0.08 s after the first shot, 0.04 s after the second";
    // No step lies between off and on, so the flash has to be hidden by the switch itself and not
    // by its time running out.
    rifle_->SetActive(false);
    rifle_->SetActive(true);
    EXPECT_FALSE(flash_->activeSelf());
    Step(5);
    EXPECT_FALSE(flash_->activeSelf());
}

}  // namespace
