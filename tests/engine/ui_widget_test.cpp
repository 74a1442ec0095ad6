// The UI root's fit to the screen, anchors, and what widgets hand the backend: sprite pieces,
// alpha down the tree, clip rectangles, placeholders; the atlas file and the sprite check.
#include "engine/core/log.h"
#include "engine/ui/sprite_check.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_texture.h"
#include "tests/support/ui_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::UiTest;
using ::testing::HasSubstr;

namespace {

// Both helpers look their object up again on each call, and Draw() hands out a reference into the
// UI system's list, so a test calls it again after a Step to see the new frame.
class UiWidgetTest : public UiTest {
protected:
    const UiCameraDraw& Draw() { return World::Current()->GetSystem<UISystem>()->drawList().cameras.at(0); }
    UIRoot& Root() { return *GameObject::Find("UI Root")->GetComponent<UIRoot>(); }
};

// One screen size with the root's two fit flags, and the active height, in design pixels, that the
// root should choose for them.
struct FitCase {
    int width, height;
    bool fitWidth, fitHeight;
    int activeHeight;
};

TEST_F(UiWidgetTest, FitsTheDesignToTheScreen) {
    // (640, 360) is half of the 1280 x 720 design, so this widget marks the design's top right
    // corner.
    LoadUi(R"({"name": "Edge", "layer": 5, "position": [640, 360, 0], "components": [{"type": "UIWidget"}]})");
    // Fitting by height gives the design's 720; fitting by width gives 1280 divided by the
    // screen's aspect. With both flags the larger result holds: 2340 x 1080 gives 720 over 591,
    // and 1024 x 768 gives 1280 / 1.333 = 960 over 720.
    const FitCase cases[] = {
        {1920, 1080, false, true, 720},   // 16:9 by height
        {1920, 1080, true, false, 720},   // 16:9 by width: the same
        {2340, 1080, false, true, 720},   // 19.5:9 by height: wider than the design
        {2340, 1080, true, false, 591},   // 19.5:9 by width: 1280 / (2340 / 1080)
        {2340, 1080, true, true, 720},    // both: keep all of the design on screen
        {1024, 768, true, true, 960},
        {1024, 768, false, false, 720},   // neither: the design height
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " fitWidth " << c.fitWidth << " fitHeight " << c.fitHeight);
        Root().fitWidth = c.fitWidth;
        Root().fitHeight = c.fitHeight;
        backend().Resize(c.width, c.height);
        Step();  // the root rescales by itself
        EXPECT_EQ(Root().activeHeight(), c.activeHeight);
        // The active height spans two world units, so at 720 the scale is 2 / 720, about 0.00278.
        EXPECT_FLOAT_EQ(Root().transform().localScale().x, 2.0f / static_cast<float>(c.activeHeight));
        // The design point (640, 360) from the centre, in screen pixels.
        const float perDesign = static_cast<float>(c.height) / static_cast<float>(c.activeHeight);
        // At 1920 x 1080 one design pixel is 1.5 screen pixels, which puts the mark at 960 + 960 =
        // 1920 and 540 + 540 = 1080, the screen's corner. At 1024 x 768 with neither flag it is
        // 1.067, and the mark lands near x = 1195, beyond the right edge.
        const Vector2 at = ScreenPointOf("UI Root/Edge");
        EXPECT_NEAR(at.x, c.width / 2.0f + 640 * perDesign, 0.05f);
        EXPECT_NEAR(at.y, c.height / 2.0f + 360 * perDesign, 0.05f);
    }
}

TEST_F(UiWidgetTest, AnchorsPlaceOnceAndAgainWhenReenabled) {
    LoadUi(R"({"name": "TopRight", "layer": 5, "components": [{"type": "UIAnchor", "side": "TopRight", "pixelOffset": [0, -100]}]},
              {"name": "Follow", "layer": 5, "components": [{"type": "UIAnchor", "side": "Bottom", "runOnlyOnce": false}]})");
    // The screen still equals the design here, so the corner (1280, 720) less the 100 pixel offset
    // is (1280, 620).
    EXPECT_NEAR(ScreenPointOf("UI Root/TopRight").x, 1280, 0.05f);
    EXPECT_NEAR(ScreenPointOf("UI Root/TopRight").y, 620, 0.05f);
    auto* anchor = GameObject::Find("UI Root/TopRight")->GetComponent<UIAnchor>();
    // A one-time anchor switches itself off after placing its object; that is why the resize below
    // leaves it alone.
    EXPECT_FALSE(anchor->enabled());

    backend().Resize(2340, 1080);
    Step();
    // Until it runs again it keeps its design place (640, 260): 1170 + 640 * 1.5 across.
    EXPECT_NEAR(ScreenPointOf("UI Root/TopRight").x, 2130, 0.05f);
    EXPECT_NEAR(ScreenPointOf("UI Root/Follow").x, 1170, 0.05f);                  // a following anchor moves
    // Enabling it arms one more run, which happens in the next Step.
    anchor->SetEnabled(true);
    Step();
    // 100 design pixels are 150 screen pixels at 1080 high.
    const Vector2 at = ScreenPointOf("UI Root/TopRight");
    EXPECT_NEAR(at.x, 2340, 0.05f);
    EXPECT_NEAR(at.y, 1080 - 150, 0.05f);
}

TEST_F(UiWidgetTest, AlphaMultipliesDownTheTreeAndPanelsClip) {
    LoadUi(R"({"name": "Window", "layer": 5, "components": [{"type": "UIPanel", "alpha": 0.5, "clipping": "SoftClip",
                "clipRegion": [0, 0, 200, 100]}],
               "children": [{"name": "Box", "layer": 5, "components": [{"type": "UISprite", "color": [1, 1, 1, 0.5], "width": 300, "height": 50}],
                             "children": [{"name": "Icon", "layer": 5, "components": [{"type": "UISprite", "width": 10, "height": 10, "depth": 1}]}]}]})");
    const UiCameraDraw& draw = Draw();
    ASSERT_EQ(draw.quads.size(), 2u);
    // Box has the panel's 0.5 times its own 0.5, which is 0.25. Icon sets no colour and still gets
    // 0.25, since it inherits through Box.
    EXPECT_FLOAT_EQ(draw.quads[0].color[0].a, 0.25f);
    EXPECT_FLOAT_EQ(draw.quads[1].color[0].a, 0.25f);
    // A quad stores the index of its clip rectangle, and entry 0 is the whole screen. The region
    // is centred on the panel: 640 - 100 = 540 and 360 - 50 = 310.
    const Rect clip = draw.clips.at(static_cast<size_t>(draw.quads[0].clip));
    EXPECT_EQ(clip, Rect(540, 310, 200, 100));
    EXPECT_EQ(draw.clips.at(0), Rect(0, 0, 1280, 720));

    // Scroll offsets move the window with the content shifted back.
    auto* panel = GameObject::Find("UI Root/Window")->GetComponent<UIPanel>();
    // The offset of 50 shifts the rectangle from x = 540 to 590 with its size unchanged.
    panel->SetClipOffset({50, 0});
    Step();
    EXPECT_EQ(Draw().clips.at(static_cast<size_t>(Draw().quads[0].clip)), Rect(590, 310, 200, 100));
}

TEST_F(UiWidgetTest, SpritesCutIntoSlicesAndFills) {
    LoadUi(R"({"name": "Sliced", "layer": 5, "components": [{"type": "UISprite", "spriteName": "Button", "spriteType": "Sliced",
                "width": 200, "height": 100}]},
              {"name": "Bar", "layer": 5, "components": [{"type": "UISprite", "spriteName": "White", "spriteType": "Filled",
                "fillAmount": 0.25, "width": 200, "height": 20, "depth": 1}]},
              {"name": "Clock", "layer": 5, "components": [{"type": "UISprite", "spriteName": "White", "spriteType": "Filled",
                "fillDirection": "Radial360", "fillAmount": 0.5, "width": 100, "height": 100, "depth": 2}]})");
    const UiCameraDraw& draw = Draw();
    const SpriteRecipe* button = UIAtlas::Default().Find("Button");
    ASSERT_NE(button, nullptr);
    // These point into the draw list itself, so no Step may come before their last use.
    std::vector<const UiQuad*> sliced, bar, clock;
    // Button identifies the sliced pieces; the other two sprites share White, so a quad exactly 20
    // high, the bar's height, is taken for the bar and the rest for the clock.
    for (const UiQuad& q : draw.quads)
        (q.sprite == button ? sliced : q.position[2].y - q.position[0].y == 20 ? bar : clock).push_back(&q);
    ASSERT_EQ(sliced.size(), 9u);
    // The corners keep the 16 pixel border; the uv of a corner covers 16 of the recipe's 64.
    EXPECT_EQ(sliced[0]->position[0], Vector2(540, 310));
    EXPECT_EQ(sliced[0]->position[2], Vector2(556, 326));
    EXPECT_FLOAT_EQ(sliced[0]->uv[2].x, 0.25f);
    // Index 4 is the middle of the nine pieces; its far corner is the sprite's top right (740,
    // 410) less the 16 pixel border on both axes.
    EXPECT_EQ(sliced[4]->position[2], Vector2(724, 394));  // the stretched middle

    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]->position[0], Vector2(540, 350));
    // A quarter of 200 is 50, so the bar ends at x = 590; the uv is cut by the same share, which
    // keeps the picture from being squeezed.
    EXPECT_EQ(bar[0]->position[2], Vector2(590, 370));
    EXPECT_FLOAT_EQ(bar[0]->uv[2].x, 0.25f);

    // Half a clock: from twelve o'clock round the right side to six.
    ASSERT_EQ(clock.size(), 3u);
    for (const UiQuad* q : clock)
        for (const Vector2& p : q->position) EXPECT_GE(p.x, 640 - 1e-3f);
    // The sprite reaches from 310 to 410 in y, so 310 is its bottom edge, where a sweep of half a
    // turn ends.
    EXPECT_NEAR(clock.back()->position[2].y, 310, 1e-3);
}

TEST_F(UiWidgetTest, TexturesDrawTheirPictureTinted) {
    LoadUi(R"({"name": "Picture", "layer": 5, "components": [{"type": "UITexture", "width": 64, "height": 32,
               "color": [1, 0, 0, 1], "uvRect": [0, 0, 0.5, 1]}]})");
    // Two pixels, white then black; the uvRect takes the left half, so uv runs to 0.5 in x.
    Texture2D picture(2, 1, {255, 255, 255, 255, 0, 0, 0, 255});
    auto* texture = GameObject::Find("UI Root/Picture")->GetComponent<UITexture>();
    texture->SetMainTexture(&picture);
    Step();
    ASSERT_EQ(Draw().quads.size(), 1u);
    const UiQuad& q = Draw().quads[0];
    EXPECT_EQ(q.texture, &picture);
    EXPECT_EQ(q.sprite, nullptr);
    EXPECT_EQ(q.color[0], Color::red());
    EXPECT_FLOAT_EQ(q.uv[2].x, 0.5f);
    EXPECT_EQ(q.position[2] - q.position[0], Vector2(64, 32));
    texture->SetMainTexture(nullptr);  // before the picture goes
    // This frame builds a draw list without the pointer, while the local picture still exists.
    Step();
}

TEST_F(UiWidgetTest, UnknownSpritesAndFontsLoadWithAWarningAndDrawAsPlaceholders) {
    std::vector<std::string> warnings;
    // The names are checked during the load, so the sink must be in place before LoadUi; it writes
    // into a local vector and is removed before that goes.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    LoadUi(R"({"name": "Odd", "layer": 5, "components": [{"type": "UISprite", "spriteName": "NoSuchSprite"}]},
              {"name": "Text", "layer": 5, "components": [{"type": "UILabel", "text": "x", "font": "NoSuchFont"}]})");
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("Scenes/UiTest.json: UI Root/Odd: UISprite"));
    EXPECT_THAT(warnings[0], HasSubstr("unknown sprite 'NoSuchSprite'"));
    EXPECT_THAT(warnings[1], HasSubstr("unknown font 'NoSuchFont'"));
    // The one quad is the sprite's; the label adds none to this list.
    ASSERT_EQ(Draw().quads.size(), 1u);
    EXPECT_EQ(Draw().quads[0].sprite, nullptr);
    // The index must be non-negative before the cast below, as -1 would turn into a huge size_t.
    ASSERT_GE(Draw().quads[0].placeholder, 0);
    EXPECT_EQ(Draw().placeholders.at(static_cast<size_t>(Draw().quads[0].placeholder)), "NoSuchSprite");
    EXPECT_TRUE(errors().empty()) << AllErrors();

    // An unknown field fails the load, as in any template.
    WriteResource("Prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "UISprite", "spriteNme": "White"}]})");
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Broken"), nullptr);
    EXPECT_THAT(AllErrors(), HasSubstr("spriteNme"));
}

TEST(UiAtlasFile, ReadsRecipesAndRejectsBadOnes) {
    const auto atlas = UIAtlas::Parse(R"({"sprites": {
        "A": {"fill": "#ff0000ff", "cornerRadius": 4, "slice": [2, 2, 2, 2], "size": [16, 8], "icon": "✕"},
        "B": {"gradientTop": [1, 1, 1], "gradientBottom": [0, 0, 0]},
        "flag_fr": {"flag": {"layout": "vertical", "colors": ["#002654", "#ffffff", "#ce1126"]}},
        "flag_x": {"stripes": {"direction": "horizontal", "colors": ["#000000", "#ffffff"]}}},
        "fonts": {"Bold": {"bold": true}}})",
                                      "Graphics/atlas.json");
    const SpriteRecipe* a = atlas->Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fill, Color::red());
    EXPECT_EQ(a->slice, Vector4(2, 2, 2, 2));
    EXPECT_EQ(a->size, Vector2(16, 8));
    EXPECT_EQ(a->icon, "✕");
    EXPECT_TRUE(atlas->Find("B")->hasGradient);
    EXPECT_EQ(atlas->Find("flag_fr")->pattern.layout, FlagLayout::vertical);
    EXPECT_EQ(atlas->Find("flag_fr")->pattern.colors.size(), 3u);
    // The stripes form fills the same pattern as the flag form, with its direction read as the
    // layout.
    EXPECT_EQ(atlas->Find("flag_x")->pattern.layout, FlagLayout::horizontal);
    EXPECT_TRUE(atlas->FindFont("Bold")->bold);

    // Each text is paired with a part of the message it must cause. The slice case fails by its
    // sum, 40 + 40 = 80 on a size of 64; the last text breaks off in mid JSON and must still come
    // out as a LoadError.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"sprites": {"A": {"fil": "#fff"}}})", "sprites.A.fil: unknown field"},
        {R"({"sprites": {"A": {"gradientTop": "#ffffffff"}}})", "both gradientTop and gradientBottom"},
        {R"({"sprites": {"A": {"slice": [40, 0, 40, 0], "size": [64, 64]}}})", "sprites.A.slice"},
        {R"({"sprites": {"A": {"flag": {"layout": "plaid", "colors": ["#ffffff"]}}}})", "'plaid' is not one of"},
        {R"({"sprites": {"A": {"flag": {"layout": "disc", "colors": []}}}})", "at least one colour"},
        {R"({"sprites": [], "fonts": {}})", "keyed by sprite name"},
        {R"({"sprites": {}, "extra": 1})", "extra: unknown field"},
        {R"({"sprites": {)", "Graphics/atlas.json"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        try {
            UIAtlas::Parse(text, "Graphics/atlas.json");
            ADD_FAILURE() << "parsed";
        } catch (const LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
            EXPECT_THAT(e.what(), HasSubstr("Graphics/atlas.json"));
        }
    }
}

// An empty subclass gives the sprite check its own suite name on the fixture of UiTest.
class SpriteCheckTest : public UiTest {};

TEST_F(SpriteCheckTest, TheGameResourcesNameNoSpriteTheAtlasLacks) {
    const auto missing = FindMissingSprites(UIAtlas::Default());
    std::string list;
    for (const SpriteUse& use : missing) list += use.sprite + " (" + use.where + ")\n";
    EXPECT_TRUE(missing.empty()) << list;
    // Every flag of the country table is in the atlas.
    EXPECT_NE(UIAtlas::Default().Find("flag_kr"), nullptr);
    EXPECT_NE(UIAtlas::Default().Find("flag_us"), nullptr);
}

TEST_F(SpriteCheckTest, ListsEveryUseOfAMissingSprite) {
    WriteResource("Prefabs/Row.json", R"({"name": "Row", "components": [{"type": "UIButton", "pressedSprite": "Gone_Pressed"}],
        "children": [{"name": "Icon", "components": [{"type": "UISprite", "spriteName": "Gone_Icon"}]},
                     {"name": "Ok", "components": [{"type": "UISprite", "spriteName": "White"}]}]})");
    // The scene overrides a sprite on the instance's root and one on its Icon child. Both are uses
    // of their own, while Gone_Icon is listed once, under the prefab that holds it; White exists
    // and gives no entry.
    WriteResource("Scenes/Menu.json", R"({"name": "Menu", "children": [{"template": "Prefabs/Row", "name": "First",
        "set": {"UISprite.spriteName": "Gone_Root", "Icon": {"UISprite.spriteName": "Gone_Override"}}}]})");
    std::vector<std::string> found;
    for (const SpriteUse& use : FindMissingSprites(UIAtlas::Default())) found.push_back(use.sprite + " @ " + use.where);
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(
                           "Gone_Pressed @ Prefabs/Row.json: Row: UIButton.pressedSprite",
                           "Gone_Icon @ Prefabs/Row.json: Row/Icon: UISprite.spriteName",
                           "Gone_Root @ Scenes/Menu.json: Menu/First: UISprite.spriteName",
                           "Gone_Override @ Scenes/Menu.json: Menu/First/Icon: UISprite.spriteName"));
}

}  // namespace
