// Touch phases, the primary pointer and keys as frames see them.
#include "engine/input/input.h"

#include "tests/support/world_fixture.h"

using namespace engine;
using engine::testing::WorldTest;

namespace {

class InputTest : public WorldTest {
protected:
    // Queues a touch in the backend. Input shows it only after the next Step, so a test can line
    // up several events for one frame.
    void Touch(BackendEvent::Type type, int id, float x, float y) {
        BackendEvent e;
        e.type = type;
        e.touchId = id;
        e.x = x;
        e.y = y;
        backend().Push(e);
    }
    void Key(BackendEvent::Type type, KeyCode key) {
        BackendEvent e;
        e.type = type;
        e.key = static_cast<int>(key);
        backend().Push(e);
    }
};

TEST_F(InputTest, TouchPhasesLastOneFrameEach) {
    Touch(BackendEvent::Type::TouchDown, 0, 10, 20);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // With no new event a held finger becomes Stationary, and the button is held but no longer
    // newly pressed.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Touch(BackendEvent::Type::TouchMove, 0, 15, 20);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the last frame: x goes from 10 to 15.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Touch(BackendEvent::Type::TouchUp, 0, 15, 20);
    // A lifted touch stays listed for one frame as Ended, so that frame can still read it; the
    // next one drops it.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ThePrimaryPointerIsUpOnlyWhenTheLastTouchEnds) {
    Touch(BackendEvent::Type::TouchDown, 1, 0, 0);
    Step();
    Touch(BackendEvent::Type::TouchDown, 2, 50, 50);
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger does not press again";
    // The finger that pressed first lifts while the other stays down, so button 0 must stay held
    // with no release reported.
    Touch(BackendEvent::Type::TouchUp, 1, 0, 0);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Touch(BackendEvent::Type::TouchUp, 2, 50, 50);
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapInsideOneFrameIsSeenOverTwo) {
    Touch(BackendEvent::Type::TouchDown, 0, 1, 1);
    // Both events wait for the same Step. The release is held back a frame, so that the press is
    // seen as Began and not lost.
    Touch(BackendEvent::Type::TouchUp, 0, 1, 1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysDownHeldAndUp) {
    Key(BackendEvent::Type::KeyDown, KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Key(BackendEvent::Type::KeyUp, KeyCode::Escape);
    // In the frame of the release GetKey is already false, whereas in the frame of the press it
    // was already true.
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    // Lower-case names are accepted, a digit gives the matching Alpha key, and an unknown name
    // gives None.
    EXPECT_EQ(KeyCodeFromName("r"), KeyCode::R);
    EXPECT_EQ(KeyCodeFromName("2"), KeyCode::Alpha2);
    EXPECT_EQ(KeyCodeFromName("f5"), KeyCode::F5);
    EXPECT_EQ(KeyCodeFromName("nope"), KeyCode::None);
}

}  // namespace
