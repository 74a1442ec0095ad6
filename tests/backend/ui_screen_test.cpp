// Real UI scenes on the desktop: the UI system's draw lists through the backend's renderer,
// read back from the window, and the window's input reaching the widgets.
#include "tests/backend/desktop_world_fixture.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_joystick.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_texture.h"

#include <SDL2/SDL.h>

namespace engine::testing {
namespace {

// Scenes written as JSON are loaded into a running world, stepped, and judged by the last frame
// read back from the window. LoadUi() wraps widget text, mostly made by Sprite(), in a root and
// camera that fit 720 design pixels to the window's height, so lengths halve at 640 x 360.
// CountNear() and the checks use screen pixels with y upwards, and WindowPointOf() turns a
// widget's place into mouse coordinates with y downwards. Changes made after loading reach the
// picture or the widgets through Step(), so a test steps before it reads again.
class UiScreenTest : public DesktopWorldTest {
protected:
    void SetUp() override {
        DesktopWorldTest::SetUp();
        // The base class may have stopped at a fatal assertion; nothing below should run then.
        if (HasFatalFailure()) return;
        // The atlas has to exist before a test loads a scene that names its sprites. "White" is
        // plain fill, so a widget's colour tints it to exactly that colour and one sprite serves
        // for all the flat shapes.
        WriteResource("Graphics/atlas.json", R"({"sprites": {
            "TestFrame": {"fill": "#ff0000ff", "borderWidth": 4, "borderColor": "#ffffffff", "slice": [8, 8, 8, 8], "size": [32, 32]},
            "White": {"fill": "#ffffffff", "size": [8, 8], "slice": [3, 3, 3, 3]}}})");
    }

    // A UI root of 1280 x 720 design pixels fitted to the screen's height (half size on the
    // 640 x 360 window) holding `objects` after its camera.
    void LoadUi(const std::string& objects) {
        // The objects are pasted after the camera's trailing comma, so the string must hold at
        // least one JSON object, and several must be separated by commas. An empty string would
        // leave invalid JSON.
        LoadScene("Ui", R"({"name": "Ui", "children": [
            {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
                {"name": "Camera", "layer": 5, "components": [
                    {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10,
                     "farClipPlane": 10, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]},
                    {"type": "UICamera"}]}, )" +
                             objects + "]}]}");
    }

    // A sprite widget; `extra` adds components, `spriteFields` fields of the sprite.
    static std::string Sprite(const std::string& name, const std::string& sprite, float x, float y, int w, int h,
                              const std::string& extra = "", const std::string& color = "#ffffffff",
                              const std::string& spriteFields = "") {
        // The optional parts are pasted in as raw JSON and must bring their own leading comma:
        // `spriteFields` goes inside the sprite component after its colour, `extra` after that
        // component's closing brace. Names are not escaped, so they must not contain quotes or
        // backslashes.
        return R"({"name": ")" + name + R"(", "layer": 5, "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(, 0], "components": [{"type": "UISprite", "spriteName": ")" + sprite + R"(", "width": )" +
               std::to_string(w) + R"(, "height": )" + std::to_string(h) + R"(, "color": ")" + color + "\"" + spriteFields + "}" + extra +
               "]}";
    }

    // Counts pixels whose three channels are each less than 8 away from the given colour. The box
    // is half open, from x0, y0 up to but not including x1, y1.
    static int CountNear(const Image& frame, int r, int g, int b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The flip uses the frame's own height instead of kHeight, so the count also works
                // on a resized window.
                const uint8_t* px = frame.At(x, frame.height - 1 - y);
                n += std::abs(px[0] - r) < 8 && std::abs(px[1] - g) < 8 && std::abs(px[2] - b) < 8;
            }
        return n;
    }

    // Window coordinates (origin top left) of an object's touch point.
    std::pair<int, int> WindowPointOf(const std::string& path) {
        GameObject* object = UiDriver::FindObject(path);
        // EXPECT is used because a fatal assertion cannot return from a function with a result. A
        // missing object therefore yields the point of a zero vector, and the test has already
        // failed.
        EXPECT_NE(object, nullptr) << path;
        const Vector2 p = object ? UiDriver::ScreenPointOf(*object).value_or(Vector2()) : Vector2();
        // The stick at design (-400, -200) is centred on screen at (320 - 200, 180 - 100) = (120,
        // 80), which is (120, 280) in the window.
        return {static_cast<int>(p.x), kHeight - static_cast<int>(p.y)};
    }
};

TEST_F(UiScreenTest, ASlicedSpriteStretchesItsMiddleAndKeepsItsBorder) {
    // 400 x 200 design pixels at the centre: 200 x 100 on screen, from (220, 130) to (420, 230).
    LoadUi(Sprite("Frame", "TestFrame", 0, 0, 400, 200, "", "#ffffffff", R"(, "spriteType": "Sliced")"));
    const Image frame = backend().ReadLastFrame();
    auto at = [&](float x, float y) { return PixelAt(frame, x, y); };
    // Samples at .5 are pixel centres. Green separates the white border from the red fill, as both
    // have full red.
    EXPECT_GT(at(220.5f, 180)[1], 200) << "the left border, 4 design pixels = 2 screen pixels";
    EXPECT_GT(at(419.5f, 180)[1], 200) << "the right border";
    EXPECT_GT(at(320, 229.5f)[1], 200) << "the top border";
    // If the border stretched with the sprite it would be 4 * 400 / 32 = 50 design pixels, or 25
    // on screen, and this column would be white.
    EXPECT_LT(at(224.5f, 180)[1], 40) << "the fill just inside";
    EXPECT_GT(at(224.5f, 180)[0], 200);
    EXPECT_LT(at(320, 180)[1], 40) << "the stretched middle is fill";
    // The background is black, so zero red rules out border and fill alike, three pixels beyond
    // the edge.
    EXPECT_EQ(at(217, 180)[0], 0) << "nothing outside";
    EXPECT_EQ(at(320, 233)[0], 0);
}

TEST_F(UiScreenTest, AScrollViewShowsOnlyWhatIsInsideItsPanel) {
    // The panel's window is 200 x 100 design pixels at the centre; the content is a green strip
    // inside it and a yellow one 300 pixels to the right, outside.
    LoadUi(R"({"name": "Scroll", "layer": 5, "components": [
                 {"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 200, 100]},
                 {"type": "UIScrollView", "movement": "Horizontal", "dragEffect": "None", "restrictWithinPanel": false}],
               "children": [)" +
           Sprite("Green", "White", 0, 0, 100, 40, "", "#00ff00ff") + ", " +
           Sprite("Yellow", "White", 300, 0, 100, 40, "", "#ffff00ff") + "]}");
    Image frame = backend().ReadLastFrame();
    // The window of the panel is x 270 to 370 and y 155 to 205. The green strip, x 295 to 345,
    // lies clear of its edges and shows in full; the yellow one starts at x 445.
    EXPECT_EQ(CountNear(frame, 0, 255, 0, 0, 0, kWidth, kHeight), 50 * 20);
    EXPECT_EQ(CountNear(frame, 255, 255, 0, 0, 0, kWidth, kHeight), 0) << "clipped away";

    // Scrolled 300 pixels left, the yellow strip comes into the window and the green one leaves.
    GameObject::Find("UI Root/Scroll")->GetComponent<UIScrollView>()->MoveRelative(Vector3(-300, 0, 0));
    // The content moved by 150 screen pixels, which puts yellow at x 295 to 345 and green at x 145
    // to 195. The new frame must be drawn before it can be read.
    Step(2);
    frame = backend().ReadLastFrame();
    EXPECT_EQ(CountNear(frame, 255, 255, 0, 270, 170, 370, 190), 50 * 20);
    EXPECT_EQ(CountNear(frame, 0, 255, 0, 0, 0, kWidth, kHeight), 0);
    // Whatever scrolls, nothing is drawn outside the window.
    EXPECT_EQ(CountNear(frame, 255, 255, 0, 0, 0, 270, kHeight) + CountNear(frame, 255, 255, 0, 370, 0, kWidth, kHeight), 0);
}

// One line of text in one script. The language becomes part of the test's name, so it must be
// unique and made of ASCII letters, digits or underscores, as GoogleTest requires.
struct LabelCase {
    const char* language;
    const char* text;
};

// Joins the scene helpers to GoogleTest's parameter, so the test body runs once per case with a
// fresh world.
class UiLabelScreenTest : public UiScreenTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(UiLabelScreenTest, DrawsGlyphsInsideItsRectangleWithNoReplacementBoxes) {
    const LabelCase& c = GetParam();
    // The text is pasted into the JSON without escaping, so a case must not contain quotes or
    // backslashes.
    LoadUi(R"({"name": "Label", "layer": 5, "components": [{"type": "UILabel", "text": ")" + std::string(c.text) +
           R"(", "fontSize": 48, "width": 800, "height": 80, "overflow": "ClampContent", "color": "#ffffffff"}]})");
    auto* label = GameObject::Find("UI Root/Label")->GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    // Asking the text renderer directly catches a missing character, which the pixel counts below
    // could not tell from a real glyph.
    EXPECT_TRUE(backend().text().MissingGlyphs(label->text()).empty()) << "every character has a glyph";
    const Image frame = backend().ReadLastFrame();
    // 800 x 80 design pixels: 400 x 40 on screen, centred.
    const int inside = CountNear(frame, 255, 255, 255, 120, 160, 520, 200);
    int lit = 0;
    // Any pixel with red above 60 counts as lit, soft glyph edges included, whereas `inside` takes
    // near-white pixels alone.
    for (int y = 160; y < 200; ++y)
        for (int x = 120; x < 520; ++x) lit += PixelAt(frame, static_cast<float>(x), static_cast<float>(y))[0] > 60;
    int outside = 0;
    // The label covers y 160 to 200. Five more rows above and below are left out of the count as
    // slack for tall or deep marks; the sides get none.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (y < 155 || y >= 205 || x < 120 || x >= 520) outside += PixelAt(frame, static_cast<float>(x), static_cast<float>(y))[0] > 60;
    EXPECT_GT(inside, 40) << "solid glyph pixels";
    EXPECT_GT(lit, 150);
    EXPECT_EQ(outside, 0);
}

// The last argument names the cases after their language, so a failure reads as Thai or Hindi
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Languages, UiLabelScreenTest,
                         ::testing::Values(LabelCase{"Korean", "스테이지 시작"}, LabelCase{"Thai", "เริ่มด่าน"},
                                           LabelCase{"Hindi", "स्टेज शुरू"}, LabelCase{"Russian", "Начать этап"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.language); });

TEST_F(UiScreenTest, ACameraDrawsIntoARenderTextureThatTheUiShowsInItsOwnOrder) {
    // Black base colour with red emission makes the box plain red whatever the lights do, so its
    // pixels can be matched exactly.
    WriteResource("Graphics/Materials/Red.json", R"({"color": [0, 0, 0, 1], "emission": [1, 0, 0, 1]})");
    // A 400 x 200 picture at the centre (200 x 100 on the window), its right half covered by a
    // blue sprite drawn after it; the box on layer 10 is seen only by the camera of the texture.
    LoadScene("Ui", R"({"name": "Ui", "children": [
        {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
            {"name": "Camera", "layer": 5, "components": [
                {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10,
                 "farClipPlane": 10, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]},
                {"type": "UICamera"}]},
            {"name": "Picture", "layer": 5, "components": [{"type": "UITexture", "width": 400, "height": 200, "depth": 1}]},
            )" + Sprite("Cover", "White", 100, 0, 200, 200, "", "#0000ffff", R"(, "depth": 2)") + R"(]},
        {"name": "Stand", "layer": 10, "position": [0, 100, 0], "children": [
            {"name": "Eye", "layer": 10, "components": [{"type": "Camera", "fieldOfView": 40, "cullingMask": 1024,
             "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0]}]},
            {"name": "Box", "layer": 10, "position": [0, 1.3, 4], "scale": [2, 2, 2], "components": [
             {"type": "MeshRenderer", "mesh": "Box", "material": "Graphics/Materials/Red"}]}]}]})");
    // At 200 x 100 the texture has one texel per window pixel of the picture. The camera and the
    // widget get a plain pointer, while this variable owns the texture.
    auto picture = std::make_unique<RenderTexture>(200, 100);
    // The eye's culling mask 1024 is 1 << 10, the bit of layer 10, so it draws the box and not the
    // UI on layer 5.
    Camera* eye = GameObject::Find("Stand/Eye")->GetComponent<Camera>();
    UITexture* shown = GameObject::Find("UI Root/Picture")->GetComponent<UITexture>();
    eye->targetTexture = picture.get();
    shown->SetMainTexture(picture.get());
    Step(2);
    const Image frame = backend().ReadLastFrame();
    // The picture spans x 220..420, y 130..230 on the window and the cover x 320..420; the box
    // stands in the middle of the picture and above its centre, so its upper left shows.
    EXPECT_GT(CountNear(frame, 255, 0, 0, 220, 180, 320, 230), 1000) << "the box shows upright in the uncovered half";
    // The box is centred 1.3 above the eye's axis. A picture shown upside down would put red into
    // this lower half.
    EXPECT_EQ(CountNear(frame, 255, 0, 0, 220, 130, 320, 178), 0);
    EXPECT_EQ(PixelAt(frame, 315, 200)[0], 255);
    EXPECT_EQ(CountNear(frame, 255, 0, 0, 320, 0, kWidth, kHeight), 0) << "the later sprite covers the picture";
    EXPECT_EQ(CountNear(frame, 255, 0, 0, 0, 0, 220, kHeight), 0) << "nothing of the box outside the picture";
    // The area is 18 x 18 = 324 pixels at the picture's lower left corner, where the texture was
    // cleared with alpha 0 and the UI camera's black background remains.
    EXPECT_GT(CountNear(frame, 0, 0, 0, 222, 132, 240, 150), 300) << "the texture's clear background lets the UI show";
    // The texture is destroyed when the test body ends, before the fixture takes the world down.
    // Clearing both pointers first keeps the camera and the widget from holding a dead texture.
    eye->targetTexture = nullptr;
    shown->SetMainTexture(nullptr);
}

TEST_F(UiScreenTest, ResizingTheWindowRefitsTheUi) {
    LoadUi(Sprite("Box", "White", 0, 0, 200, 200));
    Image frame = backend().ReadLastFrame();
    EXPECT_EQ(CountNear(frame, 255, 255, 255, 0, 0, kWidth, kHeight), 100 * 100) << "half size on 640 x 360";

    backend().ResizeWindow(1280, 720);
    // The root is fitted to the new height while stepping: 720 pixels for 720 design pixels gives
    // a scale of 1.
    Step(2);
    EXPECT_EQ(backend().screenWidth(), 1280);
    frame = backend().ReadLastFrame();
    // Fatal, because the counts below read columns up to 1280 and would run past the end of a
    // smaller image.
    ASSERT_EQ(frame.width, 1280);
    EXPECT_EQ(CountNear(frame, 255, 255, 255, 0, 0, 1280, 720), 200 * 200) << "full size on 1280 x 720";
    // The centre is now (640, 360), and 100 pixels to each side gives 540 to 740 and 260 to 460.
    EXPECT_EQ(CountNear(frame, 255, 255, 255, 540, 260, 740, 460), 200 * 200) << "still centred";
}

TEST_F(UiScreenTest, AKeyHoldsItsButtonWhileTheMouseDragsTheStick) {
    // The colliders match the size of their sprites, so a touch anywhere on a widget can hit it.
    LoadUi(Sprite("Fire", "White", 400, -200, 160, 160, R"(, {"type": "BoxCollider", "size": [160, 160, 1]})") + ", " +
           Sprite("Stick", "White", -400, -200, 200, 200,
                  R"(, {"type": "BoxCollider", "size": [200, 200, 1]}, {"type": "UIJoystick", "radius": 100})"));
    bool firePressed = false;
    int firePresses = 0;
    UIEventListener::Get(GameObject::Find("UI Root/Fire"))->onPress = [&](GameObject*, bool down) {
        firePressed = down;
        // Adds one for a press and nothing for a release, so the total shows whether the held key
        // pressed again.
        firePresses += down;
    };
    auto* stick = GameObject::Find("UI Root/Stick")->GetComponent<UIJoystick>();
    ASSERT_NE(stick, nullptr);

    const auto [sx, sy] = WindowPointOf("UI Root/Stick");
    MouseButton(true, sx, sy);
    // An event takes effect when the world steps, so each input change is followed by a step
    // before the state is checked.
    Step();
    ASSERT_TRUE(stick->isPressed()) << "the mouse is touch 0 on the stick";
    Key(true, SDLK_SPACE);
    Step();
    EXPECT_TRUE(firePressed) << "space holds a touch on the fire button";
    for (int i = 1; i <= 4; ++i) {
        // Four moves of 10 add up to 40 window pixels, or 80 design pixels against the stick's
        // radius of 100. That is far above the 0.3 asked for below.
        MouseMove(sx + 10 * i, sy);
        Step();
    }
    EXPECT_TRUE(firePressed) << "dragging the stick does not lift the key's touch";
    EXPECT_TRUE(stick->isPressed());
    EXPECT_GT(stick->axes().x, 0.3f) << "the drag turned the stick right";
    // One touch belongs to the mouse and the other to the key.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "the key is still a key";

    Key(false, SDLK_SPACE);
    Step();
    EXPECT_FALSE(firePressed);
    EXPECT_TRUE(stick->isPressed()) << "the stick keeps its touch";
    // Releasing the key must end its own touch without being taken for a release of the mouse.
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the screen stays pressed while the mouse is down";
    // The release happens where the drag ended, so it adds no further movement.
    MouseButton(false, sx + 40, sy);
    Step();
    EXPECT_FALSE(stick->isPressed());
    // Holding the key through the drag counted as a single press, with no release and new press in
    // between.
    EXPECT_EQ(firePresses, 1);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace engine::testing
