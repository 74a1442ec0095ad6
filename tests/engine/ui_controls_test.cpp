// Grids, sliders, progress bars, toggles, scroll views with their spring and centring.
#include "engine/ui/spring_panel.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_center_on_child.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_toggle.h"
#include "tests/support/ui_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using engine::testing::UiTest;

namespace {

// Counts the calls it gets by name.
class UiCounter : public Behaviour {
public:
    int changes = 0;
    // Lies outside a bar's range of 0 to 1, so a value that was never reported is easy to
    // recognise.
    float lastValue = -1;
    void OnChange() {
        ++changes;
        // current() is tested for null, so the method also counts calls that do not come from a
        // bar. lastValue then keeps what it had.
        if (UIProgressBar* bar = UIProgressBar::current()) lastValue = bar->value();
    }
    // Makes the method known by name, which is how "onChange" in the slider's JSON refers to it.
    static void Describe(TypeInfo<UiCounter>& t) { t.Method("OnChange", &UiCounter::OnChange); }
};

Vector3 Local(const std::string& path) { return GameObject::Find(path)->transform().localPosition(); }

class UiControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before LoadUi(), because the UI text names this type.
        RegisterComponent<UiCounter>("UiCounter");
    }
};

TEST_F(UiControlsTest, GridSortsByNameAndRepositionsAtOnce) {
    LoadUi(R"({"name": "Grid", "layer": 5, "components": [{"type": "UIGrid", "sorting": "Alphabetic", "cellWidth": 100,
                "cellHeight": 50, "maxPerLine": 2}],
               "children": [{"name": "3"}, {"name": "1"}, {"name": "2"}, {"name": "0", "active": false}]})");
    // Sorted, the active children are 1, 2, 3 with two to a line: 1 and 2 fill the first row 100
    // apart, and 3 starts the second row at y = -50. The inactive "0" would sort first but takes
    // no cell, otherwise 1 would not be at the origin.
    EXPECT_EQ(Local("UI Root/Grid/1"), Vector3(0, 0, 0));
    EXPECT_EQ(Local("UI Root/Grid/2"), Vector3(100, 0, 0));
    EXPECT_EQ(Local("UI Root/Grid/3"), Vector3(0, -50, 0));

    // Rows renamed and one destroyed: the grid skips the one going away, in the same frame.
    auto* grid = GameObject::Find("UI Root/Grid")->GetComponent<UIGrid>();
    // Destroy() leaves the object in place until later in the frame, so Reposition() still meets
    // it among the children and has to pass over it.
    Destroy(GameObject::Find("UI Root/Grid/1"));
    GameObject::Find("UI Root/Grid/3")->SetName("0");
    grid->Reposition();
    EXPECT_EQ(Local("UI Root/Grid/0"), Vector3(0, 0, 0));
    // "2" keeps the second cell because the renamed row now sorts before it and the dying "1" no
    // longer takes a place.
    EXPECT_EQ(Local("UI Root/Grid/2"), Vector3(100, 0, 0));

    grid->sorting = UIGridSorting::None;
    grid->arrangement = UIGridArrangement::Vertical;
    grid->maxPerLine = 0;
    grid->Reposition();  // tree order now: "0" (was "3") first
    EXPECT_EQ(Local("UI Root/Grid/0"), Vector3(0, 0, 0));
    // Vertical arrangement goes down by cellHeight, so the second child sits at y = -50 with x
    // back at 0.
    EXPECT_EQ(Local("UI Root/Grid/2"), Vector3(0, -50, 0));
}

// Two sibling objects for LoadUi(), separated by a comma. The "@" references name ids that appear
// further on in the text, including the slider's own "self", so they have to be resolved after all
// the objects exist.
const char* kSlider = R"({"name": "Slider", "layer": 5, "components": [
      {"type": "UISprite", "spriteName": "Gauge_Background", "width": 200, "height": 20},
      {"type": "BoxCollider", "size": [200, 20, 1]},
      {"type": "UISlider", "foregroundWidget": "@fill", "backgroundWidget": "@self", "thumb": "@thumb", "value": 0.5,
       "onChange": [{"target": "@counter", "method": "OnChange"}]}], "id": "self",
    "children": [{"name": "Fill", "id": "fill", "layer": 5, "components": [{"type": "UISprite", "spriteName": "Gauge_Fill",
                  "spriteType": "Filled", "width": 200, "height": 20, "depth": 1}]},
                 {"name": "Thumb", "id": "thumb", "layer": 5}]},
   {"name": "Counter", "id": "counter", "components": [{"type": "UiCounter"}]})";

TEST_F(UiControlsTest, SliderValuesFromCodeAreQuietAndTouchesReport) {
    LoadUi(kSlider);
    auto* slider = GameObject::Find("UI Root/Slider")->GetComponent<UISlider>();
    auto* counter = GameObject::Find("UI Root/Counter")->GetComponent<UiCounter>();
    auto* fill = GameObject::Find("UI Root/Slider/Fill")->GetComponent<UISprite>();
    // The value from the text has already reached the fill, without a step and without a call to
    // SetValue().
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);

    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    // The thumb runs over the 200 wide background, from -100 to 100: -100 + 0.3 * 200 = -40.
    EXPECT_NEAR(Local("UI Root/Slider/Thumb").x, -40, 1e-3);
    // A value set from code must not call onChange, or a listener that sets the slider in turn
    // would call itself.
    EXPECT_EQ(counter->changes, 0);

    // A press three quarters along sets 0.75 and reports it.
    const Vector2 centre = ScreenPointOf("UI Root/Slider");
    // The point lies 50 right of the centre, 150 of 200 from the left edge, hence 0.75.
    ui().TouchDown(centre + Vector2(50, 0));
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(counter->changes, 1);
    EXPECT_FLOAT_EQ(counter->lastValue, 0.75f);
    ui().TouchMove(centre + Vector2(-100, 0));
    Step();
    // Released where the move ended. The value does not change again, so the count below is 2 and
    // not 3.
    ui().TouchUp(centre + Vector2(-100, 0));
    Step();
    EXPECT_NEAR(slider->value(), 0.0f, 1e-6);
    EXPECT_EQ(counter->changes, 2);

    // With steps the value snaps to them.
    slider->numberOfSteps = 5;
    // Five steps lie at 0, 0.25, 0.5, 0.75 and 1. 0.6 * 4 = 2.4 rounds to step 2, which is 0.5.
    // The snapped value is still set from code and stays quiet.
    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(counter->changes, 2);
}

TEST_F(UiControlsTest, ProgressBarCropsAPlainForeground) {
    LoadUi(R"({"name": "Bar", "layer": 5, "components": [{"type": "UIProgressBar", "foregroundWidget": "@fg", "value": 0.25}],
               "children": [{"name": "Fg", "id": "fg", "layer": 5, "components": [{"type": "UISprite", "spriteName": "Gauge_Fill",
                             "spriteType": "Sliced", "width": 200, "height": 20}]}]})");
    const UiCameraDraw& draw = World::Current()->GetSystem<UISystem>()->drawList().cameras.at(0);
    float right = 0;
    // The sprite may be drawn as several quads, so the right edge of the bar is the largest x
    // among them.
    for (const UiQuad& q : draw.quads) right = std::max(right, q.position[2].x);
    EXPECT_FLOAT_EQ(right, 540 + 50);
}

TEST_F(UiControlsTest, TogglesFlipAndGroupsKeepOneOn) {
    // Builds the text for one toggle. The first letter of the name chooses the side, which keeps
    // the two 50 wide colliders apart, and the name is also put in front of the mark's id so that
    // "Amark" and "Bmark" do not clash.
    const auto toggle = [](const char* name, bool on) {
        return std::string(R"({"name": ")") + name + R"(", "layer": 5, "position": [)" + (name[0] == 'A' ? "-100" : "100") +
               R"(, 0, 0], "components": [{"type": "UISprite", "width": 50, "height": 50}, {"type": "BoxCollider", "size": [50, 50, 1]},
               {"type": "UIToggle", "group": 1, "startsActive": )" + (on ? "true" : "false") + R"(, "activeSprite": "@)" + name + R"(mark"}],
               "children": [{"name": "Mark", "id": ")" + name + R"(mark", "layer": 5, "components": [{"type": "UISprite"}]}]})";
    };
    LoadUi(toggle("A", true) + "," + toggle("B", false));
    auto* a = GameObject::Find("UI Root/A")->GetComponent<UIToggle>();
    auto* b = GameObject::Find("UI Root/B")->GetComponent<UIToggle>();
    EXPECT_TRUE(a->value());
    EXPECT_FALSE(b->value());
    // An off toggle hides its mark through alpha, and the mark's object can still be found by its
    // path.
    EXPECT_EQ(GameObject::Find("UI Root/B/Mark")->GetComponent<UISprite>()->alpha(), 0);
    Click("UI Root/B");
    // Both toggles are in group 1, so switching B on must switch A off without a touch on A.
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(b->value());
    EXPECT_EQ(GameObject::Find("UI Root/B/Mark")->GetComponent<UISprite>()->alpha(), 1);
    Click("UI Root/B");  // the one that is on stays on in a group
    EXPECT_TRUE(b->value());
}

// Three 720-wide pages in a 720 x 400 window that scrolls sideways.
const char* kPages = R"({"name": "List", "layer": 5, "components": [
      {"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 720, 400]},
      {"type": "UIScrollView", "movement": "Horizontal"}, {"type": "BoxCollider", "size": [720, 400, 1]}],
    "children": [
      {"name": "P0", "layer": 5, "components": [{"type": "UIWidget", "width": 720, "height": 400}]},
      {"name": "P1", "layer": 5, "position": [720, 0, 0], "components": [{"type": "UIWidget", "width": 720, "height": 400}]},
      {"name": "P2", "layer": 5, "position": [1440, 0, 0], "components": [{"type": "UIWidget", "width": 720, "height": 400}]}]})";

class UiScrollTest : public UiTest {
protected:
    // Looks the list up on each call and dereferences it, so LoadUi() must have run before.
    UIScrollView& Scroll() { return *GameObject::Find("UI Root/List")->GetComponent<UIScrollView>(); }
    float X() { return Local("UI Root/List").x; }
    // Until nothing moves any more.
    void Settle() {
        // The limit keeps content that never comes to rest from hanging the test. Settle() then
        // just returns, and the position checks after it have to catch the problem.
        for (int i = 0; i < 400; ++i) {
            const Vector3 before = Local("UI Root/List");
            Step();
            // Both conditions are needed: content can stand still for a frame while it still has
            // momentum, and a spring can move it when there is no momentum.
            if (before == Local("UI Root/List") && Scroll().momentum() == Vector2::zero()) return;
        }
    }
};

TEST_F(UiScrollTest, DragAmountPlacesTheContentAndResetReturnsIt) {
    LoadUi(kPages);
    auto* panel = GameObject::Find("UI Root/List")->GetComponent<UIPanel>();
    // Three pages make 2160 of content in a 720 window, which leaves 1440 to travel. An amount of
    // 0.5 moves the content by 720 to the left and an amount of 1 by the full 1440.
    Scroll().SetDragAmount(0.5f, 0);
    EXPECT_FLOAT_EQ(X(), -720);
    // The clip region hangs on the object that moves, so it has to be shifted by the opposite
    // amount.
    EXPECT_FLOAT_EQ(panel->clipOffset().x, 720);  // the window stays where it was
    EXPECT_NEAR(Scroll().dragAmount().x, 0.5f, 1e-6);
    Scroll().SetDragAmount(1, 0);
    EXPECT_FLOAT_EQ(X(), -1440);
    Scroll().ResetPosition();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(panel->clipOffset().x, 0);
}

TEST_F(UiScrollTest, DraggingMovesWithMomentumAndTellsWhenItEnds) {
    LoadUi(kPages);
    int finished = 0, unsubscribed = 0;
    Scroll().AddDragFinished([&] { ++finished; });
    const int gone = Scroll().AddDragFinished([&] { ++unsubscribed; });
    // Removal goes by the number that AddDragFinished() returned, since two lambdas cannot be
    // compared. The counter staying at 0 below proves that the right one was removed.
    Scroll().RemoveDragFinished(gone);

    Drag("UI Root/List", {-300, 0});
    // Reported as soon as the finger is lifted, before the content has come to rest.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(unsubscribed, 0);
    const float released = X();
    // Not an exact value, because the content may already have moved a little further than the
    // finger by the time Drag() returns.
    EXPECT_LE(released, -300);
    EXPECT_EQ(Local("UI Root/List").y, 0);  // sideways only
    Settle();
    EXPECT_LT(X(), released);  // it carried on
    // -1440 is the position of the last page. Momentum must not leave the content beyond it once
    // everything has settled.
    EXPECT_GE(X(), -1440);

    // Pulled past the start, it springs back inside.
    Scroll().ResetPosition();
    // From position 0 a drag to the right pulls the first page away from the window's left edge,
    // where there is no content.
    Drag("UI Root/List", {250, 0});
    Settle();
    EXPECT_NEAR(X(), 0, 0.01f);
    // One more for the second drag. Neither the momentum nor the spring back counts as a drag that
    // ends.
    EXPECT_EQ(finished, 2);
}

TEST_F(UiScrollTest, CentresOnAChildAndSpringsToATarget) {
    LoadUi(kPages);
    GameObject* list = GameObject::Find("UI Root/List");
    auto* centre = list->AddComponent<UICenterOnChild>();
    // P2 sits at x = 1440 within the list, so the list itself has to go to -1440 to bring it to
    // the middle of the window.
    centre->CenterOn(&GameObject::Find("UI Root/List/P2")->transform());
    Settle();
    EXPECT_NEAR(X(), -1440, 0.01f);
    EXPECT_EQ(centre->centeredObject(), GameObject::Find("UI Root/List/P2"));

    // A drag that ends between pages settles on the nearest one.
    Drag("UI Root/List", {200, 0}, 10);
    Settle();
    const float pages = X() / 720;
    // The test does not say which page wins, since that depends on how far the momentum carries.
    // It asks for a whole number of pages.
    EXPECT_NEAR(pages, std::round(pages), 1e-4);
    // The list moves left as the page number grows, hence the minus sign: at X = -720 the ratio is
    // -1 and the page is "P1".
    EXPECT_EQ(centre->centeredObject()->name(), "P" + std::to_string(static_cast<int>(-std::round(pages))));

    // The spring alone, as the map's paging drives it.
    SpringPanel* spring = SpringPanel::Begin(list, {-720, 0, 0}, 10);
    EXPECT_TRUE(spring->enabled());
    Settle();
    EXPECT_NEAR(X(), -720, 0.01f);
    // The spring switches itself off on arrival, so it does not hold the content against a later
    // drag.
    EXPECT_FALSE(spring->enabled());
    // The spring too has to move the clip offset against the content, or the window would travel
    // along with the pages.
    EXPECT_NEAR(list->GetComponent<UIPanel>()->clipOffset().x, 720, 0.01f);
}

TEST_F(UiScrollTest, ItemsPassTheirDragsOnAndStillTakeClicks) {
    LoadUi(R"({"name": "List", "layer": 5, "components": [
          {"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 400, 300]},
          {"type": "UIScrollView", "movement": "Vertical"}],
        "children": [{"name": "Grid", "layer": 5, "position": [0, 100, 0], "components": [{"type": "UIGrid", "cellHeight": 100,
                       "arrangement": "Vertical"}], "children": [
          {"name": "0", "layer": 5, "components": [{"type": "UIWidget", "width": 400, "height": 100},
            {"type": "BoxCollider", "size": [400, 100, 1]}, {"type": "UIDragScrollView"}]},
          {"name": "1", "layer": 5, "components": [{"type": "UIWidget", "width": 400, "height": 100},
            {"type": "BoxCollider", "size": [400, 100, 1]}, {"type": "UIDragScrollView"}]},
          {"name": "2", "layer": 5, "components": [{"type": "UIWidget", "width": 400, "height": 100}]},
          {"name": "3", "layer": 5, "components": [{"type": "UIWidget", "width": 400, "height": 100}]},
          {"name": "4", "layer": 5, "components": [{"type": "UIWidget", "width": 400, "height": 100}]}]}]})");
    Scroll().ResetPosition();
    Step();
    // The grid starts at y = 100, so its first row reaches from 50 to 150, and 150 is the top of a
    // 300 high window around 0. The list is therefore in place without being moved.
    EXPECT_NEAR(Local("UI Root/List").y, 0, 1e-3);  // five rows of 100 from the top of a 300 window
    // The list has no collider of its own here. The row takes the touch and its UIDragScrollView
    // passes the drag to the scroll view. Row 1 lies at 100 - 100 = 0, the middle of the window.
    Drag("UI Root/List/Grid/1", {0, 120});
    Settle();
    EXPECT_GT(Local("UI Root/List").y, 100);
    // Five rows make 500 of content in a 300 window, so 200 is the furthest it can scroll. The
    // small addition allows for rounding in the spring.
    EXPECT_LE(Local("UI Root/List").y, 200 + 0.01f);  // no further than the last row
    EXPECT_EQ(Local("UI Root/List").x, 0);

    // A tap on a row is a click on it, not a drag.
    Scroll().ResetPosition();
    Step();
    GameObject* row = GameObject::Find("UI Root/List/Grid/0");
    bool clicked = false;
    // The button is added to a row that already passes drags on, so both components hear the same
    // touch. The flag is captured by reference and has to outlive the click.
    EventDelegate::Add(row->AddComponent<UIButton>()->onClick, [&] { clicked = true; });
    Click("UI Root/List/Grid/0");
    EXPECT_TRUE(clicked);
    // The click must not have moved the list, not even by a small amount of drag.
    EXPECT_NEAR(Local("UI Root/List").y, 0, 1e-3);
}

}  // namespace
