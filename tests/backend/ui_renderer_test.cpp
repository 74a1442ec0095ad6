// The UI draw list as the backend paints it: pixels read back from an offscreen window.
#include "tests/backend/desktop_fixture.h"

#include "engine/render/texture.h"
#include "engine/core/field_codec.h"  // ui_atlas.h needs it first
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::testing {
namespace {

// Tests of the renderer that build a UI draw list by hand and check the pixels it leaves in the
// picture. The Add helpers append geometry and a matching command to the list's single camera,
// then DrawList() hands the list over in a frame and returns the picture for counting. Commands
// refer to quads and texts by index, and quads refer to clips and placeholders the same way, so
// whatever an index names must be in the camera before the draw. Positions are in UI pixels with y
// upwards, while image rows run downwards; Row() converts between the two.
class UiDrawTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the setup would go on without a working window.
        if (HasFatalFailure()) return;
        camera().viewport = Rect(0, 0, kWidth, kHeight);
        // Clip 0 is the whole viewport. It is the default clip of the helpers, so a test that
        // needs a smaller clip pushes it behind this one and passes index 1.
        camera().clips = {camera().viewport};
    }

    // Creates the camera on first use, which lets SetUp and the helpers call it in any order
    // without adding a second one.
    UiCameraDraw& camera() {
        if (list_.cameras.empty()) list_.cameras.emplace_back();
        return list_.cameras[0];
    }

    // A quad over a screen rectangle (origin bottom left) with uv over `uv`.
    void AddQuad(Rect r, Rect uv, Color color, const SpriteRecipe* sprite = nullptr, int clip = 0,
                 const Texture2D* texture = nullptr) {
        UiQuad q;
        // The corners run bottom left, top left, top right, bottom right. The uv corners below
        // follow the same order; changing one without the other would turn or mirror the picture.
        q.position[0] = {r.xMin(), r.yMin()};
        q.position[1] = {r.xMin(), r.yMax()};
        q.position[2] = {r.xMax(), r.yMax()};
        q.position[3] = {r.xMax(), r.yMin()};
        q.uv[0] = {uv.xMin(), uv.yMin()};
        q.uv[1] = {uv.xMin(), uv.yMax()};
        q.uv[2] = {uv.xMax(), uv.yMax()};
        q.uv[3] = {uv.xMax(), uv.yMin()};
        for (Color& c : q.color) c = color;
        // Sprite and texture are kept as plain pointers, so the caller's objects must live until
        // DrawList() has run.
        q.sprite = sprite;
        q.texture = texture;
        q.clip = clip;
        // The index is the quad count before the push below, which is the slot the new quad will
        // take. Pushing the quad first would make the command point one past it.
        camera().commands.push_back({UiDrawCommand::Kind::Quad, static_cast<uint32_t>(camera().quads.size())});
        camera().quads.push_back(q);
    }

    // The nine quads of a sliced sprite over `r`, as the UI makes them: the borders keep their
    // size and the middle stretches.
    void AddSliced(Rect r, const SpriteRecipe& recipe) {
        // The slice holds the border sizes as left, bottom, right, top.
        const float l = recipe.slice.x, b = recipe.slice.y, rt = recipe.slice.z, t = recipe.slice.w;
        // For the rectangle (50, 40, 200, 120) with 8-pixel slices the columns split at 50, 58,
        // 242 and 250 and the rows at 40, 48, 152 and 160. The rectangle must be at least as wide
        // and as high as its two borders together, or the middle cuts cross over.
        const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
        // Cuts in uv are fractions of the sprite's own size, not of the rectangle: 8 of 32 pixels
        // gives 0, 0.25, 0.75 and 1. A zero recipe size would divide by zero.
        const float us[4] = {0, l / recipe.size.x, 1 - rt / recipe.size.x, 1};
        const float vs[4] = {0, b / recipe.size.y, 1 - t / recipe.size.y, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]),
                        Color::white(), &recipe);
    }

    // The origin is the left end of the baseline. As with quads, the command takes its index
    // before the text is appended.
    void AddText(const std::string& text, Vector2 origin, float size, Color top, Color bottom, int clip = 0) {
        UiText t;
        t.text = text;
        t.origin = origin;
        t.size = size;
        t.top = top;
        t.bottom = bottom;
        t.clip = clip;
        camera().commands.push_back({UiDrawCommand::Kind::Text, static_cast<uint32_t>(camera().texts.size())});
        camera().texts.push_back(t);
    }

    const Image& DrawList() {
        FrameOutput frame;
        // The frame borrows the list by address, so later changes to list_ would show in a later
        // draw.
        frame.ui = &list_;
        return Draw(frame);
    }

    // Rows in the picture run from the top; the UI's y runs from the bottom.
    static int Row(float y) { return kHeight - 1 - static_cast<int>(y); }

    UiDrawList list_;
};

TEST_F(UiDrawTest, APlainQuadFillsItsRectangleOnly) {
    AddQuad(Rect(40, 30, 100, 50), Rect(0, 0, 1, 1), Color(0, 0, 1));
    const Image& image = DrawList();
    ASSERT_EQ(image.width, kWidth);
    // The rectangle covers y 30 to 79, so its top picture row is Row(79) and its bottom one
    // Row(30). The end row is exclusive, hence the + 1, which gives 50 rows of 100 pixels.
    EXPECT_EQ(CountColor(image, 0, 0, 255, 2, 40, Row(79), 140, Row(30) + 1), 100 * 50);
    // The same count over the whole picture proves that no blue pixel lies elsewhere.
    EXPECT_EQ(CountColor(image, 0, 0, 255, 2), 100 * 50) << "nothing outside the quad";
}

TEST_F(UiDrawTest, ASlicedSpriteKeepsItsBorderWidthWhenStretched) {
    SpriteRecipe recipe;
    recipe.fill = Color(1, 0, 0);
    recipe.borderWidth = 4;
    recipe.borderColor = Color::white();
    recipe.size = Vector2(32, 32);
    recipe.slice = Vector4(8, 8, 8, 8);
    const Rect r(50, 40, 200, 120);
    AddSliced(r, recipe);
    const Image& image = DrawList();
    const int midRow = Row(r.y + r.height / 2);
    const int midCol = static_cast<int>(r.x + r.width / 2);
    // Left and right borders: 4 white columns then red, at any height of the stretched middle.
    for (int dx : {0, 1, 2}) {
        // White and red share a full red channel, so the green channel is what tells border from
        // fill.
        EXPECT_GT(image.At(static_cast<int>(r.x) + dx, midRow)[1], 230) << "left border column " << dx;
        EXPECT_GT(image.At(static_cast<int>(r.xMax()) - 1 - dx, midRow)[1], 230) << "right border column " << dx;
    }
    // Drawn as one stretched quad, the 4-pixel border would be 4 * 200 / 32 = 25 pixels wide, and
    // the samples at 6 and 20 would come out white.
    for (int dx : {6, 20, 100}) {
        const uint8_t* px = image.At(static_cast<int>(r.x) + dx, midRow);
        EXPECT_GT(px[0], 230);
        EXPECT_LT(px[1], 25) << "fill at " << dx << " from the left edge";
    }
    // Top and bottom borders the same 4 pixels.
    EXPECT_GT(image.At(midCol, Row(r.yMax() - 1))[1], 230);
    EXPECT_GT(image.At(midCol, Row(r.yMin()))[1], 230);
    // The top slice covers y 152 to 160 and its border the upper four pixels, so y 153 is fill
    // that still belongs to the slice. Likewise y 46 lies above the bottom border.
    EXPECT_LT(image.At(midCol, Row(r.yMax() - 7))[1], 25);
    EXPECT_LT(image.At(midCol, Row(r.yMin() + 6))[1], 25);
    // Nothing outside the sprite.
    EXPECT_EQ(CountOther(image, 0, 0, 0, 0, 0, 0, kWidth, Row(r.yMax() - 1)), 0);
    EXPECT_EQ(CountOther(image, 0, 0, 0, 0, 0, 0, static_cast<int>(r.x), kHeight), 0);
}

TEST_F(UiDrawTest, ClipRectanglesCutWhatLiesOutsideTheirPanel) {
    // A scroll view's panel clips to (60, 60)-(160, 140); its content is larger and scrolled.
    camera().clips.push_back(Rect(60, 60, 100, 80));
    // This quad spans x 20 to 220 and y 20 to 80. Cut by the clip it keeps x 60 to 160 and y 60 to
    // 80, which is 100 x 20 pixels.
    AddQuad(Rect(20, 20, 200, 60), Rect(0, 0, 1, 1), Color(0, 1, 0), nullptr, 1);
    AddQuad(Rect(20, 100, 200, 100), Rect(0, 0, 1, 1), Color(1, 1, 0), nullptr, 1);
    AddQuad(Rect(250, 10, 20, 20), Rect(0, 0, 1, 1), Color(0, 0, 1));  // outside the panel, unclipped
    const Image& image = DrawList();
    EXPECT_EQ(CountColor(image, 0, 255, 0, 2), 100 * 20) << "green shows only from y 60 to 80";
    EXPECT_EQ(CountColor(image, 0, 255, 0, 2, 60, Row(79), 160, Row(60) + 1), 100 * 20);
    EXPECT_EQ(CountColor(image, 255, 255, 0, 2), 100 * 40) << "yellow shows only from y 100 to 140";
    EXPECT_EQ(CountColor(image, 0, 0, 255, 2), 20 * 20);
}

TEST_F(UiDrawTest, TexturesShowTheirTopRowAtTheTop) {
    // 2 x 2: red, green on the top row; blue, white below.
    Texture2D texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Each texel covers 20 x 20 pixels. The samples sit 3 pixels in from opposite corners, well
    // inside the red and the white texel, and the loose limits leave room for filtering.
    AddQuad(Rect(100, 100, 40, 40), Rect(0, 0, 1, 1), Color::white(), nullptr, 0, &texture);
    const Image& image = DrawList();
    const uint8_t* topLeft = image.At(103, Row(137));
    const uint8_t* bottomRight = image.At(137, Row(103));
    EXPECT_GT(topLeft[0], 200);
    EXPECT_LT(topLeft[1], 60);
    EXPECT_GT(bottomRight[0], 200);
    // Red and blue both high means white, which a picture flipped either way would not put in this
    // corner.
    EXPECT_GT(bottomRight[2], 200);
}

TEST_F(UiDrawTest, TextDrawsGlyphsOnItsBaselineWithItsGradient) {
    AddText("HHHH", Vector2(40, 100), 40, Color(1, 0, 0), Color(0, 0, 1));
    const Image& image = DrawList();
    // The right edge comes from the backend's own text measure, so the test does not depend on the
    // width of a particular font.
    const float right = 40 + backend().text().Width("HHHH", 40);
    int reddish = 0, bluish = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* px = image.At(x, y);
            // Red and blue are added because the gradient trades one for the other: halfway down,
            // a solid pixel still sums to about 255. What is skipped is background and faint edge
            // pixels.
            if (px[0] + px[2] < 100) continue;
            const float uiY = static_cast<float>(kHeight - 1 - y);
            // One pixel of slack below the baseline and on the right allows for soft glyph edges.
            // The 40-pixel size bounds the height, and y 122 splits the letters into an upper and
            // a lower part.
            if (uiY < 99 || uiY > 140 || x < 40 || x > right + 1) ++outside;
            else if (uiY > 122) reddish += px[0] > px[2];
            else bluish += px[2] > px[0];
        }
    EXPECT_EQ(outside, 0) << "capitals stand on the baseline, below the ascent";
    EXPECT_GT(reddish, 100) << "the top of the letters takes the top colour";
    EXPECT_GT(bluish, 100) << "the bottom takes the bottom colour";
}

TEST_F(UiDrawTest, TextOutsideItsClipIsNotDrawn) {
    camera().clips.push_back(Rect(0, 0, 80, kHeight));
    AddText("WWWWWWWW", Vector2(10, 100), 30, Color::white(), Color::white(), 1);
    const Image& image = DrawList();
    // The text starts at x 10 and runs past the clip's edge at x 80, so the clip must leave
    // visible glyphs on its left and pure black on its right.
    EXPECT_GT(CountOther(image, 0, 0, 0, 40, 0, 0, 80, kHeight), 100);
    EXPECT_EQ(CountOther(image, 0, 0, 0, 0, 80, 0, kWidth, kHeight), 0);
}

TEST_F(UiDrawTest, AnUnknownSpriteDrawsALabelledPlaceholder) {
    UiQuad& q = [&]() -> UiQuad& {
        AddQuad(Rect(20, 20, 160, 60), Rect(0, 0, 1, 1), Color::white());
        // The reference points into the quad vector and holds until the next quad is added.
        return camera().quads.back();
    }();
    // The index picks a name from the camera's placeholders list, filled on the next line.
    q.placeholder = 0;
    camera().placeholders = {"Missing_Sprite"};
    const Image& image = DrawList();
    // The box has 9600 pixels; asking for more than half leaves room for the label drawn over it.
    EXPECT_GT(CountColor(image, 153, 0, 153, 3), 160 * 60 / 2) << "the box shows";
    EXPECT_GT(CountColor(image, 255, 255, 255, 40, 20, Row(79), 180, Row(20) + 1), 50) << "its name is written on it";
}

TEST_F(UiDrawTest, ShadowEffectDrawsUnderTheText) {
    UiText t;
    t.text = "II";
    t.origin = Vector2(50, 100);
    t.size = 40;
    t.top = t.bottom = Color::white();
    t.effect = LabelEffect::Shadow;
    t.effectColor = Color(0, 1, 0);
    // With y upwards, (6, -6) moves the shadow right and down. The stems of "II" are narrow, so
    // the shadow stays visible next to them.
    t.effectDistance = Vector2(6, -6);
    // Index 0 is right because the list has no texts yet.
    camera().commands.push_back({UiDrawCommand::Kind::Text, 0});
    camera().texts.push_back(t);
    const Image& image = DrawList();
    EXPECT_GT(CountColor(image, 255, 255, 255, 10), 50);
    EXPECT_GT(CountColor(image, 0, 255, 0, 10), 50) << "the shadow shows beside the glyphs";
}

}  // namespace
}  // namespace engine::testing
