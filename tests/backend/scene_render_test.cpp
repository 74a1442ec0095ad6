// The 3D scene as the desktop draws it: real scenes with cameras, renderers, lights and fog,
// rendered offscreen and read back.
#include "tests/backend/desktop_world_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

namespace engine::testing {
namespace {

class SceneRenderTest : public DesktopWorldTest {
protected:
    void SetUp() override {
        DesktopWorldTest::SetUp();
        if (HasFatalFailure()) return;
        // Emission only: the colour shows exactly whatever the light.
        WriteResource("Graphics/Materials/Red.json", R"({"color": [0, 0, 0, 1], "emission": [1, 0, 0, 1]})");
        WriteResource("Graphics/Materials/Blue.json", R"({"color": [0, 0, 0, 1], "emission": [0, 0, 1, 1]})");
        WriteResource("Graphics/Materials/White.json", R"({"color": [1, 1, 1, 1]})");
        WriteResource("Graphics/Materials/HalfGreen.json",
                      R"({"color": [0, 0, 0, 0.5], "emission": [0, 1, 0, 1], "transparent": true})");
    }

    // A scene with the main camera at the origin looking along +Z over a black background.
    void LoadWorld(const std::string& objects, const std::string& settings = "") {
        // Joins the camera, the optional settings and the objects into one children array. The
        // helper adds the commas between them, so both arguments are bare JSON objects separated
        // by ", ", and objects can't be empty.
        LoadScene("Render", R"({"name": "Render", "children": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]}]})" +
                                (settings.empty() ? "" : ", " + settings) + ", " + objects + "]}");
    }

    // A mesh object one unit a side, centred on the given position. The extra text goes in
    // directly after the position, so it has to begin with its own comma, as in ", \"scale\": [4,
    // 4, 1]".
    static std::string Box(const std::string& name, const std::string& material, float x, float y, float z,
                           const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(z) + R"(])" + extra + R"(, "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Graphics/Materials/)" +
               material + R"("}]})";
    }

    // Uses the main camera of the scene loaded last, so call it after LoadWorld. The result goes
    // straight into PixelAt, which keeps the expected places right for any window size.
    Vector3 ScreenPoint(Vector3 world) { return Camera::main()->WorldToScreenPoint(world); }
};

TEST_F(SceneRenderTest, ARedBoxShowsWhereTheCameraProjectsIt) {
    LoadWorld(Box("Box", "Red", 1.0f, 0.5f, 6.0f));
    ASSERT_NE(Camera::main(), nullptr);
    const Image frame = backend().ReadLastFrame();
    ASSERT_EQ(frame.width, kWidth);

    const Vector3 centre = ScreenPoint({1.0f, 0.5f, 6.0f});
    const uint8_t* px = PixelAt(frame, centre.x, centre.y);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);

    // The box covers the projection of its corners: red just inside the front face's corners,
    // background just outside the box's outline on every side.
    const Vector3 low = ScreenPoint({0.5f, 0.0f, 5.5f}), high = ScreenPoint({1.5f, 1.0f, 5.5f});
    // Two pixels inwards, to stay clear of rounding at the edge.
    EXPECT_EQ(PixelAt(frame, low.x + 2, low.y + 2)[0], 255);
    EXPECT_EQ(PixelAt(frame, high.x - 2, high.y - 2)[0], 255);
    // Takes all eight corners, since the outline mixes both faces. On the left the back corner
    // reaches further (0.5 / 6.5 = 0.077 against 0.5 / 5.5 = 0.091 in front), on the right the
    // front one does (1.5 / 5.5 = 0.27 against 0.23).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (float x : {0.5f, 1.5f})
        for (float y : {0.0f, 1.0f})
            for (float z : {5.5f, 6.5f}) {
                const Vector3 p = ScreenPoint({x, y, z});
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
    EXPECT_EQ(PixelAt(frame, minX - 3, centre.y)[0], 0);
    EXPECT_EQ(PixelAt(frame, maxX + 3, centre.y)[0], 0);
    EXPECT_EQ(PixelAt(frame, centre.x, maxY + 3)[0], 0);
    EXPECT_EQ(PixelAt(frame, centre.x, minY - 3)[0], 0);
    // The left edge of the outline is the back corner, so just inside it is the box's left side
    // and not its front.
    EXPECT_EQ(PixelAt(frame, minX + 2, centre.y)[0], 255) << "the side facing the camera shows too";
    // Nowhere else on the screen.
    EXPECT_EQ(PixelAt(frame, kWidth * 0.25f, kHeight * 0.5f)[0], 0);
}

TEST_F(SceneRenderTest, NearerThingsHideFartherOnesWhateverTheOrder) {
    // The far box is listed last; the depth test, not the order, decides.
    LoadWorld(Box("Near", "Blue", 0, 0, 4) + ", " + Box("Far", "Red", 0, 0, 8, R"(, "scale": [4, 4, 1])"));
    const Image frame = backend().ReadLastFrame();
    const Vector3 centre = ScreenPoint({0, 0, 4});
    EXPECT_EQ(PixelAt(frame, centre.x, centre.y)[2], 255);
    EXPECT_EQ(PixelAt(frame, centre.x, centre.y)[0], 0);
    // A point on the far box's front face, which spans x -2 to 2 at z 7.5. It projects to 1.2 /
    // 7.5 = 0.16, just outside the near box's edge at 0.5 / 3.5 = 0.143.
    const Vector3 beside = ScreenPoint({1.2f, 0, 7.5f});
    EXPECT_EQ(PixelAt(frame, beside.x, beside.y)[0], 255) << "the far box shows around the near one";
}

TEST_F(SceneRenderTest, TheDirectionalLightBrightensWhatItFaces) {
    // White boxes; the light shines along +Z (the camera's way), onto their front faces.
    const std::string light = R"({"name": "Sun", "components": [{"type": "Light", "intensity": 1}]})";
    LoadWorld(Box("Lit", "White", -1, 0, 5), light);
    const Image lit = backend().ReadLastFrame();
    // The middle of the box's front face. The second scene has the same camera and box, so the
    // same pixel is compared in both pictures.
    const Vector3 at = ScreenPoint({-1, 0, 4.5f});
    const int litLevel = PixelAt(lit, at.x, at.y)[0];

    // The same scene without the light, leaving the ambient part on its own.
    LoadWorld(Box("Lit", "White", -1, 0, 5));
    const Image ambient = backend().ReadLastFrame();
    const int ambientLevel = PixelAt(ambient, at.x, at.y)[0];
    // White times 0.2 is 0.2 * 255 = 51.
    EXPECT_NEAR(ambientLevel, 51, 3) << "the default ambient light is 0.2";
    // 0.2 + 1 is 1.2, cut off at full white; the bound of 240 leaves some slack below 255.
    EXPECT_GT(litLevel, 240) << "ambient plus the full light, clamped";
}

TEST_F(SceneRenderTest, FogFadesFarThingsToItsColour) {
    const std::string fog = R"({"name": "Settings", "components": [{"type": "RenderSettings", "fog": true,
        "fogMode": "Linear", "fogColor": [0, 1, 0, 1], "fogStartDistance": 0, "fogEndDistance": 20}]})";
    LoadWorld(Box("Near", "Red", -1, 0, 2) + ", " + Box("Far", "Red", 1.5f, 0, 15), fog);
    const Image frame = backend().ReadLastFrame();
    // Points on the front faces, half a unit nearer than the box centres.
    const Vector3 near = ScreenPoint({-1, 0, 1.5f}), far = ScreenPoint({1.5f, 0, 14.5f});
    const uint8_t* n = PixelAt(frame, near.x, near.y);
    const uint8_t* f = PixelAt(frame, far.x, far.y);
    // Linear fog from 0 to 20 covers about 1.5 / 20 = 7.5% here, leaving red near 236 and green
    // near 19.
    EXPECT_GT(n[0], 200) << "near: mostly its own red";
    EXPECT_LT(n[1], 60);
    // About 14.5 / 20 = 72.5% fog: green near 185, red near 70.
    EXPECT_GT(f[1], 150) << "far: mostly the fog's green";
    EXPECT_LT(f[0], 100);
}

TEST_F(SceneRenderTest, TransparentMaterialsBlendOverWhatIsBehind) {
    // The glass is listed first but has to be drawn after the red box; in list order there would
    // be no red behind it to blend with.
    LoadWorld(Box("Glass", "HalfGreen", 0, 0, 4) + ", " + Box("Back", "Red", 0, 0, 8, R"(, "scale": [4, 4, 1])"));
    const Image frame = backend().ReadLastFrame();
    const Vector3 centre = ScreenPoint({0, 0, 3.5f});
    const uint8_t* px = PixelAt(frame, centre.x, centre.y);
    // Half of the red behind and half of the glass's own green, 0.5 * 255 each. The glass must
    // blend once: if the box's front and back both did, red would drop to about 64.
    EXPECT_NEAR(px[0], 128, 4);
    EXPECT_NEAR(px[1], 128, 4);
}

TEST_F(SceneRenderTest, TheCameraViewportAndCullingMaskLimitWhatItDraws) {
    // The camera draws into the left half of the window, and its mask of 1 has just bit 0 set, so
    // layer 0 is drawn and layer 8 isn't. Hidden stands in front of Box on the same line of sight
    // and would cover it in blue if the mask were ignored.
    LoadScene("Split", R"({"name": "Split", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "rect": [0, 0, 0.5, 1], "cullingMask": 1, "clearFlags": "SolidColor",
             "backgroundColor": [0, 0, 0.5, 1]}]},
        {"name": "Box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "material": "Graphics/Materials/Red"}]},
        {"name": "Hidden", "layer": 8, "position": [0, 0, 2], "components": [{"type": "MeshRenderer", "material": "Graphics/Materials/Blue"}]}]})");
    const Image frame = backend().ReadLastFrame();
    // A quarter of the way across is the middle of the left-half viewport, where the camera's axis
    // meets the box.
    EXPECT_EQ(PixelAt(frame, kWidth * 0.25f, kHeight * 0.5f)[0], 255) << "the box on layer 0 in the left half";
    EXPECT_EQ(PixelAt(frame, kWidth * 0.25f, kHeight * 0.5f)[2], 0) << "the layer-8 box in front is culled";
    // Near the left edge, beside the box: 0.5 * 255 rounds to 128.
    EXPECT_EQ(PixelAt(frame, kWidth * 0.05f, kHeight * 0.5f)[2], 128) << "the camera's background";
    // The background would give 128 here too if the clear spilled over the viewport's edge.
    EXPECT_EQ(PixelAt(frame, kWidth * 0.75f, kHeight * 0.5f)[2], 0) << "nothing right of the viewport";
}

TEST_F(SceneRenderTest, ATexturedQuadShowsItsPictureUprightFacingTheCamera) {
    // 2 x 2: red, green on the top row; blue, white below.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Saved under the resource directory, so the material can name the texture by its path without
    // the extension.
    const std::filesystem::path png = resourceDir() / "Graphics" / "Materials" / "Checker.png";
    std::filesystem::create_directories(png.parent_path());
    // The last argument is the bytes in a row: 2 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png(png.string().c_str(), 2, 2, 4, pixels, 8));
    WriteResource("Graphics/Materials/Picture.json", R"({"texture": "Graphics/Materials/Checker"})");
    // A strong light along +Z lights the quad's face (it faces -Z, towards the camera) fully.
    LoadWorld(R"({"name": "Picture", "position": [0, 0, 3], "scale": [2, 2, 1], "components": [
                   {"type": "MeshRenderer", "mesh": "Quad", "material": "Graphics/Materials/Picture"}]})",
              R"({"name": "Sun", "components": [{"type": "Light", "intensity": 4}]})");
    const Image frame = backend().ReadLastFrame();
    // Each quarter shows its texel (filtering blurs only the borders between them).
    const auto expectColour = [&](float x, float y, int r, int g, int b, const char* where) {
        // Scaled by 2, the quad spans -1 to 1 both ways, so offsets of 0.5 hit the middle of each
        // texel's quarter.
        const Vector3 p = ScreenPoint({x, y, 3});
        const uint8_t* px = PixelAt(frame, p.x, p.y);
        EXPECT_NEAR(px[0], r, 12) << where;
        EXPECT_NEAR(px[1], g, 12) << where;
        EXPECT_NEAR(px[2], b, 12) << where;
    };
    // The picture's first row must come out on top: an upside-down texture would show blue here, a
    // mirrored one green. The strong light can't hide that, as a channel that is 0 in the texture
    // stays 0 however bright it gets.
    expectColour(-0.5f, 0.5f, 255, 0, 0, "top left");
    expectColour(0.5f, 0.5f, 0, 255, 0, "top right");
    expectColour(-0.5f, -0.5f, 0, 0, 255, "bottom left");
    expectColour(0.5f, -0.5f, 255, 255, 255, "bottom right");
}

TEST_F(SceneRenderTest, ParticlesShowAsSquaresFacingTheCamera) {
    // A burst of one with no rate and no speed gives a single particle that stays at its object.
    // The equal start and end colours make its age irrelevant to the check.
    LoadWorld(R"({"name": "Sparks", "position": [1, 0, 6], "components": [{"type": "ParticleSystem", "startSpeed": 0,
                   "startSize": 1, "startLifetime": 10, "rateOverTime": 0, "burstCount": 1, "startColor": [0, 1, 0, 1],
                   "endColor": [0, 1, 0, 1]}]})");
    // Runs the world so that the burst has fired before the frame is read.
    Step(2);
    const Image frame = backend().ReadLastFrame();
    const Vector3 centre = ScreenPoint({1, 0, 6});
    // With a size of 1 the square reaches half a unit from its centre.
    const Vector3 corner = ScreenPoint({1.5f, 0.5f, 6});
    const uint8_t* middle = PixelAt(frame, centre.x, centre.y);
    EXPECT_EQ(middle[1], 255);
    EXPECT_EQ(middle[0], 0);
    // Just inside the corner, where a round particle would already be background; the two checks
    // after it look just outside the right and top edges.
    EXPECT_EQ(PixelAt(frame, corner.x - 2, corner.y - 2)[1], 255) << "a whole square, not a point";
    EXPECT_EQ(PixelAt(frame, corner.x + 3, centre.y)[1], 0);
    EXPECT_EQ(PixelAt(frame, centre.x, corner.y + 3)[1], 0);
}

}  // namespace
}  // namespace engine::testing
