// Touch routing: the topmost touchable object takes each touch, clicks need the press and the
// release on the same object, disabled buttons take nothing, click lists call handlers by name,
// and two fingers work two widgets at once.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_play_sound.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_joystick.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::UiTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Writes down the touch messages and named calls it gets.
class UiProbe : public Behaviour {
public:
    // FixedStepMark also appends here, so one list holds messages and fixed steps in the order
    // they happened. Tests clear it between phases.
    std::vector<std::string> calls;

    void OnPress(bool down) { calls.push_back(down ? "press" : "release"); }
    void OnClick() { calls.push_back("click"); }
    void OnHover(bool over) { calls.push_back(over ? "hover" : "unhover"); }
    void OnDragStart() { calls.push_back("dragstart"); }
    void OnDragEnd() { calls.push_back("dragend"); }
    void Take(int n) { calls.push_back("take " + std::to_string(n)); }
    // A null object is written as "object none", so a lost argument shows up in the log instead of
    // crashing the probe.
    void TakeObject(GameObject* go) { calls.push_back("object " + (go ? go->name() : std::string("none"))); }
    void Ping() { calls.push_back("ping"); }

    // The strings are the names that the JSON click lists and EventDelegate::Add use; renaming one
    // here breaks those tests even though the C++ still compiles.
    static void Describe(TypeInfo<UiProbe>& t) {
        t.Method("OnPress", &UiProbe::OnPress)
            .Method("OnClick", &UiProbe::OnClick)
            .Method("OnHover", &UiProbe::OnHover)
            .Method("OnDragStart", &UiProbe::OnDragStart)
            .Method("OnDragEnd", &UiProbe::OnDragEnd)
            .Method("Take", &UiProbe::Take)
            .Method("TakeObject", &UiProbe::TakeObject)
            .Method("Ping", &UiProbe::Ping);
    }
};

// Notes each fixed step among the touch messages of the probe beside it.
class FixedStepMark : public Behaviour {
public:
    static void Describe(TypeInfo<FixedStepMark>&) {}

protected:
    void FixedUpdate() override {
        // The probe is looked up at each step, so the order of the two components in the JSON does
        // not matter; with no probe beside it, nothing is noted.
        if (UiProbe* probe = GetComponent<UiProbe>()) probe->calls.push_back("fixed step");
    }
};

// A touchable square of `size` design pixels at (x, y) with a probe.
std::string Square(const std::string& name, float x, float y, int depth, const std::string& extra = "", int size = 100) {
    const std::string s = std::to_string(size);
    // `extra` is pasted straight after the probe's closing brace, so it must begin with a comma,
    // as in `, {"type": "UIButton"}`. The collider gets the sprite's size, so the touchable area
    // matches what is drawn. The name is not escaped and must hold no quotes or backslashes.
    return R"({"name": ")" + name + R"(", "layer": 5, "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "UISprite", "width": )" + s + R"(, "height": )" + s +
           R"(, "depth": )" + std::to_string(depth) + R"(}, {"type": "BoxCollider", "size": [)" + s + ", " + s +
           R"(, 1]}, {"type": "UiProbe"})" + extra + "]}";
}

class UiTouchTest : public UiTest {
protected:
    // The types are registered after the base fixture is up and before a test calls LoadUi, whose
    // JSON names them as component types.
    void SetUp() override {
        UiTest::SetUp();
        RegisterComponent<UiProbe>("UiProbe");
        RegisterComponent<FixedStepMark>("FixedStepMark");
    }
    // Takes a path below UI Root and returns the live list itself, so clear() on the result
    // empties the probe's own log. The object and its UiProbe must exist, as neither lookup is
    // checked.
    std::vector<std::string>& Calls(const std::string& path) {
        return GameObject::Find("UI Root/" + path)->GetComponent<UiProbe>()->calls;
    }
};

TEST_F(UiTouchTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    // The squares are 100 wide and centred at -200 and 200, so they cover -250 to -150 and 150 to
    // 250 and cannot both be under one touch.
    LoadUi(Square("A", -200, 0, 0) + "," + Square("B", 200, 0, 0));
    ASSERT_TRUE(Press("UI Root/A"));
    ASSERT_TRUE(Release("UI Root/B"));
    // A still hears the release though the finger came up over B: a touch stays with the object it
    // was pressed on, and B, never pressed, hears nothing.
    EXPECT_THAT(Calls("A"), ElementsAre("press", "release"));
    EXPECT_THAT(Calls("B"), IsEmpty());

    Calls("A").clear();
    ASSERT_TRUE(Click("UI Root/A"));
    EXPECT_THAT(Calls("A"), ElementsAre("press", "release", "click"));

    // A touch that wanders far and comes back is a drag, not a click.
    Calls("A").clear();
    const Vector2 at = ScreenPointOf("UI Root/A");
    // Each event gets a frame of its own, so the widget sees the move out and the move back
    // separately. 60 pixels from the centre is past the square's edge at 50. Without the steps
    // between, the detour could collapse into a plain tap.
    ui().TouchDown(at);
    Step();
    ui().TouchMove(at + Vector2(60, 0));
    Step();
    ui().TouchMove(at);
    Step();
    ui().TouchUp(at);
    Step();
    EXPECT_THAT(Calls("A"), ElementsAre("press", "dragstart", "dragend", "release"));
}

TEST_F(UiTouchTest, TouchesReachWidgetsAfterTheFixedStepsOfTheirFrame) {
    LoadUi(Square("A", 0, 0, 0, R"(, {"type": "FixedStepMark"})"));
    // Drops whatever fixed steps were noted while loading, so the count below starts with the
    // press.
    Calls("A").clear();
    ASSERT_TRUE(Press("UI Root/A"));  // one frame of one fixed step
    Step();
    ASSERT_TRUE(Release("UI Root/A"));
    // Three frames give three fixed steps: one before the press, one for the idle frame, and one
    // before the release and its click. A touch handled ahead of its frame's fixed step would swap
    // the first two entries.
    EXPECT_THAT(Calls("A"), ElementsAre("fixed step", "press", "fixed step", "fixed step", "release", "click"));
}

TEST_F(UiTouchTest, ATapWithinOneFrameIsHeldForAFrame) {
    LoadUi(Square("A", 0, 0, 0));
    const Vector2 at = ScreenPointOf("UI Root/A");
    // Two taps in one frame's events, as a quick touchpad double tap may come.
    for (int i = 0; i < 2; ++i) {
        ui().TouchDown(at);
        ui().TouchUp(at);
    }
    Step();
    // Four events are waiting but only the first press is delivered. Its release waits for the
    // next frame, so code that polls the button once a frame can see it held.
    EXPECT_THAT(Calls("A"), ElementsAre("press"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Step();
    // The second frame ends the first tap and starts the second: release, click, then the next
    // press, which is held over in its turn.
    EXPECT_THAT(Calls("A"), ElementsAre("press", "release", "click", "press"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the pointer and the widgets see the same tap";
    Step();
    EXPECT_THAT(Calls("A"), ElementsAre("press", "release", "click", "press", "release", "click"));
    // One more frame shows that nothing is left waiting and no event is delivered twice.
    Step();
    EXPECT_THAT(Calls("A"), ElementsAre("press", "release", "click", "press", "release", "click"));
}

TEST_F(UiTouchTest, TheTopmostObjectTakesTheTouchAndDrawsLast) {
    // Two squares overlap at the centre; a panel's depth beats any widget depth inside it.
    LoadUi(Square("Low", 0, 0, 5) + "," + Square("High", 20, 0, 9) + R"(,
           {"name": "Popup", "layer": 5, "components": [{"type": "UIPanel", "depth": 10}], "children": [)" +
           Square("Cover", 40, 0, 0) + "]}");
    // Low covers x from -50 to 50, High from -30 to 70 and Cover from -10 to 90, so x = 0 lies in
    // all three. Cover wins with widget depth 0 because its panel's depth is 10.
    Click("UI Root/Low");  // the centre of Low is under all three
    EXPECT_THAT(Calls("Popup/Cover"), ElementsAre("press", "release", "click"));
    EXPECT_THAT(Calls("Low"), IsEmpty());
    EXPECT_THAT(Calls("High"), IsEmpty());

    GameObject* popup = GameObject::Find("UI Root/Popup");
    popup->SetActive(false);
    Step();
    Click("UI Root/Low");
    // With the popup off, widget depth decides: 9 beats 5. High's log was empty until now, so
    // these entries come from this click alone.
    EXPECT_THAT(Calls("High"), ElementsAre("press", "release", "click"));

    // Draw order: panel depth, then widget depth.
    popup->SetActive(true);
    Step();
    const UiCameraDraw& draw = World::Current()->GetSystem<UISystem>()->drawList().cameras.at(0);
    std::vector<float> xs;
    // Follows the commands rather than the quad array, since the commands give the drawing order
    // and `index` points into `quads`. This holds because the scene has no labels, so each command
    // here refers to a quad.
    for (const UiDrawCommand& c : draw.commands) xs.push_back(draw.quads[c.index].position[0].x);
    // Left edges on the 1280 x 720 screen: Low at 640 - 50, High at 660 - 50, Cover at 680 - 50.
    EXPECT_THAT(xs, ElementsAre(590, 610, 630));
}

TEST_F(UiTouchTest, DisabledButtonsTakeNoTouch) {
    LoadUi(Square("Back", 0, 0, 0, "", 300) + "," +
           Square("Button", 0, 0, 1, R"(, {"type": "UIButton", "onClick": [{"target": "@probe", "method": "Ping"}]})") +
           R"(, {"name": "Probe", "id": "probe", "components": [{"type": "UiProbe"}]})");
    auto* button = GameObject::Find("UI Root/Button")->GetComponent<UIButton>();
    // Back is 300 wide at depth 0 and lies under the whole button at depth 1, so it can only get
    // the touch if the button lets it pass.
    button->SetIsEnabled(false);
    Click("UI Root/Button");
    EXPECT_THAT(Calls("Probe"), IsEmpty());
    EXPECT_THAT(Calls("Button"), IsEmpty());
    EXPECT_THAT(Calls("Back"), ElementsAre("press", "release", "click"));  // the touch went through
    EXPECT_EQ(button->state(), UIButtonState::Disabled);
    EXPECT_EQ(GameObject::Find("UI Root/Button")->GetComponent<UISprite>()->color(), button->disabledColor);

    button->SetIsEnabled(true);
    Click("UI Root/Button");
    // A single ping also shows that the click made while disabled was not saved up and run on
    // enabling.
    EXPECT_THAT(Calls("Probe"), ElementsAre("ping"));
}

TEST_F(UiTouchTest, ClickListsCallTheNamedMethodWithItsArgument) {
    LoadUi(Square("Button", 0, 0, 0, R"(, {"type": "UIButton", "onClick": [
               {"target": "@probe", "method": "Take", "argument": 7},
               {"target": "@probe", "method": "TakeObject", "argument": "@probe"},
               {"target": "@probe", "method": "Ping"}]})") +
           R"(, {"name": "Probe", "id": "probe", "components": [{"type": "UiProbe"}]})");
    Click("UI Root/Button");
    // The handlers run in list order, each with its own kind of argument: a number, an object and
    // none. "@probe" refers to the object whose id is "probe", although that object comes later in
    // the JSON than the button.
    EXPECT_THAT(Calls("Probe"), ElementsAre("take 7", "object Probe", "ping"));
    EXPECT_TRUE(errors().empty()) << AllErrors();

    // A handler added from code, and one whose target lacks the method: that one is reported.
    auto* button = GameObject::Find("UI Root/Button")->GetComponent<UIButton>();
    button->onClick.clear();
    // Add returns the id that Remove needs. If the removal failed, "take 1" would appear in the
    // log before "take 2".
    const uint64_t first = EventDelegate::Add(button->onClick, GameObject::Find("UI Root/Probe"), "Take", Value(1));
    EventDelegate::Remove(button->onClick, first);
    EventDelegate::Add(button->onClick, GameObject::Find("UI Root/Probe"), "Take", Value(2));
    EventDelegate::Add(button->onClick, GameObject::Find("UI Root/Probe"), "NoSuchHandler");
    Calls("Probe").clear();
    Click("UI Root/Button");
    // The handler with the missing method stands last, so this shows that it leaves the one before
    // it alone; it says nothing about handlers that would follow it.
    EXPECT_THAT(Calls("Probe"), ElementsAre("take 2"));
    EXPECT_THAT(AllErrors(), HasSubstr("NoSuchHandler"));
}

TEST_F(UiTouchTest, ButtonsShowTheirStateColoursAndSprites) {
    LoadUi(Square("Button", 0, 0, 0, R"(, {"type": "UIButton", "pressed": "#ff0000ff", "hover": "#00ff00ff",
               "pressedSprite": "Button_Pressed"})"));
    GameObject* go = GameObject::Find("UI Root/Button");
    auto* sprite = go->GetComponent<UISprite>();
    sprite->SetSpriteName("Button_Normal");
    // The button is told its normal sprite as well, since that is the name it must put back after
    // showing the pressed one.
    go->GetComponent<UIButton>()->SetNormalSprite("Button_Normal");
    Press("UI Root/Button");
    EXPECT_EQ(sprite->color(), Color::red());
    EXPECT_EQ(sprite->spriteName(), "Button_Pressed");
    Release("UI Root/Button");
    EXPECT_EQ(sprite->color(), Color::white());
    EXPECT_EQ(sprite->spriteName(), "Button_Normal");

    BackendEvent hover;
    hover.type = BackendEvent::Type::Hover;
    hover.x = ScreenPointOf("UI Root/Button").x;
    hover.y = ScreenPointOf("UI Root/Button").y;
    backend().Push(hover);
    Step();
    EXPECT_EQ(sprite->color(), Color::green());
    EXPECT_EQ(UICamera::hoveredObject(), go);
    // Only x changes: 5 is near the screen's left edge, while the button covers 590 to 690.
    hover.x = 5;
    backend().Push(hover);
    Step();
    EXPECT_EQ(sprite->color(), Color::white());
    EXPECT_THAT(Calls("Button"), ElementsAre("press", "release", "click", "hover", "unhover"));
}

TEST_F(UiTouchTest, TwoFingersWorkTwoWidgetsAtOnce) {
    LoadUi(R"({"name": "Stick", "layer": 5, "position": [-400, -150, 0], "components": [
                {"type": "UISprite", "width": 200, "height": 200}, {"type": "BoxCollider", "size": [200, 200, 1]},
                {"type": "UIJoystick", "stickName": "Look", "radius": 100, "thumb": "@thumb"}],
               "children": [{"name": "Thumb", "id": "thumb", "layer": 5, "components": [{"type": "UISprite", "width": 60, "height": 60}]}]},)" +
           Square("Fire", 400, -150, 0, R"(, {"type": "UIEventListener"})"));
    bool firing = false;
    // The handler writes to the local `firing` by reference, so it must not be called once the
    // test body has ended.
    UIEventListener::Get(GameObject::Find("UI Root/Fire"))->onPress = [&](GameObject*, bool down) { firing = down; };

    const Vector2 stick = ScreenPointOf("UI Root/Stick");
    ui().TouchDown(stick, 0);
    Step();
    ui().TouchMove(stick + Vector2(50, 100), 0);  // up and right, past the rim
    // The stick's move has not been stepped yet; the frames that Hold runs deliver it together
    // with the second finger's press.
    Hold("UI Root/Fire", 0.1f, 1);
    EXPECT_TRUE(firing);
    EXPECT_TRUE(UICamera::isOverUI());
    UIJoystick* joystick = UIJoystick::Find("Look");
    ASSERT_NE(joystick, nullptr);
    // The offset (50, 100) is about 111.8 long, more than the radius of 100, so it is cut to
    // length 1 with its direction kept: 50 / 111.8 = 0.447 and 100 / 111.8 = 0.894. The thumb sits
    // at that times the radius, hence 89.44 below.
    EXPECT_NEAR(joystick->axes().x, 0.4472136f, 1e-4);
    EXPECT_NEAR(joystick->axes().y, 0.8944272f, 1e-4);
    EXPECT_NEAR(UIJoystick::GetAxis("Vertical"), 0.8944272f, 1e-4);
    EXPECT_NEAR(GameObject::Find("UI Root/Stick/Thumb")->transform().localPosition().y, 89.44272f, 1e-2);

    // Held for a while, the fire button stays pressed while the stick moves on.
    ui().TouchMove(stick + Vector2(-100, 0), 0);
    Step(10);
    EXPECT_TRUE(firing);
    EXPECT_NEAR(UIJoystick::GetAxis("Horizontal"), -1, 1e-4);
    Release("UI Root/Fire", 1);
    EXPECT_FALSE(firing);
    // One press in all: neither the long hold nor the other finger's moves add entries to this
    // log.
    EXPECT_THAT(Calls("Fire"), ElementsAre("press", "release", "click"));
    EXPECT_TRUE(joystick->isPressed());  // the other finger still holds the stick
    ui().TouchUp(stick, 0);
    Step();
    EXPECT_FALSE(joystick->isPressed());
    EXPECT_EQ(joystick->axes(), Vector2::zero());
    EXPECT_EQ(GameObject::Find("UI Root/Stick/Thumb")->transform().localPosition(), Vector3::zero());
}

TEST_F(UiTouchTest, ListenersGetDragsFromCode) {
    LoadUi(Square("Handle", 0, 0, 0));
    std::vector<std::string> seen;
    UIEventListener* listener = UIEventListener::Get(GameObject::Find("UI Root/Handle"));
    // The JSON gives Handle no listener, so the first Get adds one and later calls must return the
    // same one, or handlers set through different calls would be scattered.
    EXPECT_EQ(UIEventListener::Get(GameObject::Find("UI Root/Handle")), listener);
    listener->onDragStart = [&](GameObject*) { seen.push_back("start"); };
    listener->onDrag = [&](GameObject*, Vector2 delta) { seen.push_back("drag " + std::to_string(static_cast<int>(delta.x))); };
    listener->onDragEnd = [&](GameObject* go) { seen.push_back("end " + go->name()); };
    Drag("UI Root/Handle", {100, 0}, 4);
    // 100 pixels in 4 moves make 25 each, and the move that starts the drag is reported as a drag
    // too. The cast to int cuts off fractions, so the deltas must not fall even slightly below 25.
    EXPECT_THAT(seen, ElementsAre("start", "drag 25", "drag 25", "drag 25", "drag 25", "end Handle"));
}

TEST_F(UiTouchTest, AClippedWindowTakesNoTouchOutsideIt) {
    LoadUi(R"({"name": "Window", "layer": 5, "components": [{"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 100, 100]}],
               "children": [)" + Square("Inside", 0, 0, 0) + "," + Square("Outside", 200, 0, 0) + "]}");
    Click("UI Root/Window/Inside");
    // Outside covers 150 to 250, well past a window 100 wide. It has a collider of its own and
    // nothing lies over it, so only the clipping can keep the touch away.
    Click("UI Root/Window/Outside");
    EXPECT_THAT(Calls("Window/Inside"), ElementsAre("press", "release", "click"));
    EXPECT_THAT(Calls("Window/Outside"), IsEmpty());
}

TEST_F(UiTouchTest, ClickSoundsPlayAtTheGlobalVolume) {
    LoadUi(Square("Button", 0, 0, 0, R"(, {"type": "UIPlaySound"})"));
    auto samples = std::make_shared<AudioSamples>();
    samples->data.assign(44100, 0.1f);
    // The component is given a plain pointer to this local, so the clip has to outlive both
    // clicks.
    AudioClip clip("click", samples);
    GameObject::Find("UI Root/Button")->GetComponent<UIPlaySound>()->audioClip = &clip;
    GameObject* root = GameObject::Find("UI Root");

    // The silent click must come first: the source is created on UI Root by the first audible
    // click, after which its absence could no longer show that nothing was played.
    UIPlaySound::SetSoundVolume(0);
    Click("UI Root/Button");
    EXPECT_EQ(root->GetComponent<AudioSource>(), nullptr);
    UIPlaySound::SetSoundVolume(1);
    Click("UI Root/Button");
    ASSERT_NE(root->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(root->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(UiTouchTest, TheFrameHandsTheDrawListToTheBackend) {
    LoadUi(Square("A", 0, 0, 0) + R"(, {"name": "Odd", "layer": 5, "components": [{"type": "UILabel", "text": "[zz]50% [ff0000", "overflow": "ResizeFreely"}]})");
    ASSERT_NE(backend().lastFrame().ui, nullptr);
    const UiDrawList& list = *backend().lastFrame().ui;
    ASSERT_EQ(list.cameras.size(), 1u);
    EXPECT_EQ(list.cameras[0].quads.size(), 1u);
    ASSERT_EQ(list.cameras[0].texts.size(), 1u);
    EXPECT_EQ(list.cameras[0].texts[0].text, "[zz]50% [ff0000");  // broken tags are text
    // One command for the square's quad and one for the label's single run. Had either broken tag
    // been taken as a colour, the text would have lost characters.
    EXPECT_EQ(list.cameras[0].commands.size(), 2u);
}

}  // namespace
