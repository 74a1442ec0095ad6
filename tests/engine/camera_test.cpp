// Camera conversions between world, viewport and screen points, perspective and orthographic,
// full screen and in a viewport rectangle; and which camera is the main one.
#include "engine/render/camera.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;

namespace {

// One camera setup. The viewport is in fractions of the screen, from 0 to 1, and the angles are in
// degrees.
struct CameraCase {
    const char* name;
    bool orthographic;
    Rect viewport;
    Vector3 position;
    Vector3 euler;
};

class CameraConversionTest : public WorldTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    // Sets both the field of view and the orthographic size, so either projection has a known view
    // whichever one the case picks.
    Camera* MakeCamera(const CameraCase& c) {
        GameObject* go = GameObject::Create("Cam");
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        auto* camera = go->AddComponent<Camera>();
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 4.0f;
        camera->fieldOfView = 50.0f;
        camera->rect = c.viewport;
        return camera;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_P(CameraConversionTest, WorldPointsRoundTripThroughScreenViewportAndRays) {
    Camera* camera = MakeCamera(GetParam());
    const Transform& t = camera->transform();
    // The points are built from the camera's own axes, so they lie in front of it wherever it
    // stands and however it is turned. Their depths are 10, 7 and 30, on the axis and to both
    // sides of it.
    const Vector3 targets[] = {
        t.position() + t.forward() * 10.0f,
        t.position() + t.forward() * 7.0f + t.right() * 1.5f - t.up() * 0.8f,
        t.position() + t.forward() * 30.0f - t.right() * 2.0f + t.up() * 3.0f,
    };
    for (Vector3 target : targets) {
        // The screen point carries the depth in z. Without it a pixel would stand for a whole line
        // of world points and could not be turned back into one.
        const Vector3 screen = camera->WorldToScreenPoint(target);
        ExpectNear(camera->ScreenToWorldPoint(screen), target, 1e-3f, "screen -> world");
        const Vector3 viewport = camera->WorldToViewportPoint(target);
        ExpectNear(camera->ViewportToWorldPoint(viewport), target, 1e-3f, "viewport -> world");
        EXPECT_NEAR(viewport.z, Vector3::Dot(target - t.position(), t.forward()), 1e-3f)
            << "z is the depth along the camera's forward axis";

        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toTarget = target - ray.origin;
        // This is the length of toTarget along the ray. The point at that distance is the ray's
        // nearest to the target, so it equals the target only if the ray really passes through it.
        const float along = Vector3::Dot(toTarget, ray.direction);
        EXPECT_GT(along, 0.0f) << "the ray runs away from the camera";
        ExpectNear(ray.GetPoint(along), target, 1e-3f, "the screen ray passes through the point");
        // Depth is measured from the camera's position along its forward axis, so the same check
        // holds for both projections.
        EXPECT_NEAR(Vector3::Dot(ray.origin - t.position(), t.forward()), camera->nearClipPlane, 1e-3f)
            << "the ray starts on the near plane";
    }
}

TEST_P(CameraConversionTest, ViewportCornersLandOnThePixelRectangle) {
    Camera* camera = MakeCamera(GetParam());
    // The screen is 1280 x 720 here. A viewport of {0.5, 0.25, 0.5, 0.5} gives a rectangle at x
    // 640 that is 640 wide and 360 high.
    const Rect pixels = camera->pixelRect();
    const Rect& r = GetParam().viewport;
    EXPECT_FLOAT_EQ(pixels.x, r.x * 1280.0f);
    EXPECT_FLOAT_EQ(pixels.height, r.height * 720.0f);
    // The aspect comes from the camera's rectangle, not from the whole screen: 384 / 576, about
    // 0.67, for the orthographic viewport case.
    EXPECT_FLOAT_EQ(camera->aspect(), pixels.width / pixels.height);

    // Viewport coordinates run from 0 to 1 inside the camera's own rectangle, so 0.5, 0.5 is the
    // middle of that rectangle even when it covers only part of the screen.
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 12.0f});
    ExpectNear(camera->WorldToScreenPoint(centre), {pixels.center().x, pixels.center().y, 12.0f}, 1e-2f,
               "the view's centre is the rectangle's centre");
    const Vector3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, 5.0f});
    // yMax is the top edge, so screen y grows upward.
    ExpectNear(camera->WorldToScreenPoint(corner), {pixels.xMax(), pixels.yMax(), 5.0f}, 1e-2f, "top right");
}

// Each projection runs once full screen and once in a part of the screen, where an ignored
// rectangle offset would show. The lambda names each run after its case.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversionTest,
    ::testing::Values(CameraCase{"PerspectiveFullScreen", false, {0, 0, 1, 1}, {0, 1, -10}, {0, 0, 0}},
                      CameraCase{"PerspectiveTurnedInAViewport", false, {0.5f, 0.25f, 0.5f, 0.5f}, {3, 2, 1}, {20, -35, 10}},
                      CameraCase{"OrthographicFullScreen", true, {0, 0, 1, 1}, {0, 0, -5}, {0, 90, 0}},
                      CameraCase{"OrthographicInAViewport", true, {0.1f, 0.0f, 0.3f, 0.8f}, {-4, 6, 2}, {45, 30, 0}}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

class CameraTest : public WorldTest {};

TEST_F(CameraTest, PerspectiveSeesTheSameHeightAtEveryDepthAsItsFieldOfView) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->fieldOfView = 90.0f;  // half-height equals the depth
    // Viewport y 1 is the top edge. At depth 4 the half-height is 4 * tan(45°) = 4, and the camera
    // stands at the origin, so the world y is 4 too.
    const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 4.0f});
    EXPECT_NEAR(top.y, 4.0f, 1e-4f);
    EXPECT_NEAR(top.z, 4.0f, 1e-4f) << "the camera looks along +Z";
    // Four units down at depth 4 is exactly the bottom edge, viewport y 0.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, -4, 4}).y, 0.0f, 1e-5f);

    camera->orthographic = true;
    // The orthographic size is half the visible height, so the top edge is at 3 even at depth 40.
    camera->orthographicSize = 3.0f;
    EXPECT_NEAR(camera->ViewportToWorldPoint({0.5f, 1.0f, 40.0f}).y, 3.0f, 1e-4f)
        << "orthographic height does not grow with depth";
    // The half-width is the size times the aspect: 3 * 16 / 9, about 5.33.
    EXPECT_NEAR(camera->ViewportToWorldPoint({1.0f, 0.5f, 1.0f}).x, 3.0f * 1280.0f / 720.0f, 1e-4f);
}

TEST_F(CameraTest, ScaleOfTheCameraObjectDoesNotDistortTheView) {
    GameObject* go = GameObject::Create("Cam");
    // If the z scale of 2 entered the view, the point at depth 10 would land at z 20.
    go->transform().SetLocalScale({3, 0.5f, 2});
    auto* camera = go->AddComponent<Camera>();
    EXPECT_NEAR(camera->ViewportToWorldPoint({0.5f, 0.5f, 10.0f}).z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCameraAndAllAreInDepthOrder) {
    GameObject* ui = GameObject::Create("UiCam");
    auto* uiCamera = ui->AddComponent<Camera>();
    // This camera is made first but has the greater depth, so the list below shows order by depth
    // and not by creation.
    uiCamera->depth = 5;
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";

    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    auto* eyeCamera = eye->AddComponent<Camera>();
    eyeCamera->depth = -1;
    EXPECT_EQ(Camera::main(), eyeCamera);
    EXPECT_THAT(Camera::allCameras(), ::testing::ElementsAre(eyeCamera, uiCamera));

    // A disabled component and an inactive object each take the camera out of the choice, and
    // undoing either brings it back with no further call.
    eyeCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    eyeCamera->SetEnabled(true);
    eye->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera on an inactive object does not count";
    EXPECT_THAT(Camera::allCameras(), ::testing::ElementsAre(uiCamera));
    eye->SetActive(true);
    EXPECT_EQ(Camera::main(), eyeCamera);
    // The object is gone at once, so main() must already be null without a frame in between.
    DestroyImmediate(eye);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, PixelRectFollowsTheScreenSize) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    backend().Resize(800, 600);
    // The new screen size is read after a frame, while the change to rect below shows at once.
    Step();
    EXPECT_EQ(camera->pixelRect(), Rect(400, 0, 400, 600));
    camera->rect = Rect(0.8f, -0.5f, 0.5f, 1.0f);
    // Across, 0.8 to 1.3 is cut at 1, leaving 0.2 * 800 = 160 pixels. Upward, -0.5 to 0.5 is cut
    // at 0, leaving 0.5 * 600 = 300.
    EXPECT_EQ(camera->pixelRect(), Rect(640, 0, 160, 300)) << "clipped to the screen";
}

}  // namespace
