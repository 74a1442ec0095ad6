// The frame's render data: cameras in depth order with their viewports, what each one sees,
// drawing order, lights, ambient light and fog, particles as billboards.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;

namespace {

// Builds small scenes in code, steps one frame and inspects the render data that the backend
// received. The Make helpers create a camera or a renderer on a new object, a test then adjusts
// it, and Frame() steps the world and hands back the result. Everything must be set up before
// Frame(), since the data describes the step it has just made. Objects are mostly told apart by
// their z position, which Depths() reads out of the world matrices in drawing order.
class RenderFrameTest : public WorldTest {
protected:
    Camera* MakeCamera(const char* name, float depth, int cullingMask, Rect rect = {0, 0, 1, 1}) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->cullingMask = cullingMask;
        camera->rect = rect;
        return camera;
    }
    MeshRenderer* MakeRenderer(const char* name, Vector3 position, int layer = 0, PrimitiveMesh mesh = PrimitiveMesh::Box) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        return renderer;
    }
    // Steps once and returns a reference to the backend's frame. If there is none, the failure is
    // recorded but the test goes on with an empty frame, so callers check the sizes with ASSERT
    // before they index.
    const RenderFrame& Frame() {
        Step();
        const RenderFrame* frame = backend().lastFrame().render;
        EXPECT_NE(frame, nullptr);
        // Static because the function returns a reference, which would dangle if this were an
        // ordinary local.
        static const RenderFrame empty;
        return frame ? *frame : empty;
    }
    static std::vector<float> Depths(const std::vector<DrawItem>& items) {
        std::vector<float> out;
        for (const DrawItem& item : items) out.push_back(item.world.GetPosition().z);
        return out;
    }
};

TEST_F(RenderFrameTest, EachCameraInDepthOrderSeesTheLayersOfItsMask) {
    const int ui = LayerMask::kUI;
    // Created first although its depth is the higher one, so the order found in the frame has to
    // come from depth and not from creation.
    MakeCamera("UiCamera", 10, 1 << ui, {0.5f, 0.5f, 0.5f, 0.5f})->clearFlags = CameraClearFlags::Depth;
    // The complement of the UI bit: this camera sees each layer except the one the other camera
    // shows.
    Camera* world = MakeCamera("WorldCamera", -1, ~(1 << ui));
    world->clearFlags = CameraClearFlags::SolidColor;
    world->backgroundColor = Color::red();
    MakeRenderer("Crate", {0, 0, 5});
    MakeRenderer("Button", {0, 0, 1}, ui, PrimitiveMesh::Quad);
    // Two different ways not to be drawn: here the component is disabled, on the next line the
    // whole object is inactive. Their z values 2 and 3 must be missing from the list below.
    MakeRenderer("Hidden", {0, 0, 2})->SetEnabled(false);
    MakeRenderer("Away", {0, 0, 3})->gameObject().SetActive(false);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    const CameraView& first = frame.cameras[0];
    EXPECT_EQ(first.depth, -1);
    EXPECT_EQ(first.clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(first.viewport, Rect(0, 0, 1280, 720));
    EXPECT_THAT(Depths(first.items), ElementsAre(5.0f));
    EXPECT_EQ(first.items[0].mesh, PrimitiveMesh::Box);

    const CameraView& second = frame.cameras[1];
    // The normalised rectangle is scaled by the 1280 x 720 screen: 0.5 * 1280 = 640 and 0.5 * 720
    // = 360, for the offset as well as the size.
    EXPECT_EQ(second.viewport, Rect(640, 360, 640, 360));
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_EQ(second.items[0].mesh, PrimitiveMesh::Quad);
    EXPECT_EQ(second.items[0].layer, ui);
    EXPECT_EQ(second.view, world->worldToCameraMatrix()) << "both cameras sit at the origin";
}

TEST_F(RenderFrameTest, ACameraWithARenderTextureFramesThePartOfTheTextureItsRectangleNames) {
    RenderTexture picture(400, 200);
    Camera* camera = MakeCamera("PictureCamera", 5, ~0, {0, 0.5f, 0.5f, 0.5f});
    camera->targetTexture = &picture;
    MakeCamera("ScreenCamera", 0, ~0);
    // The rectangle is scaled by the 400 x 200 texture and not by the screen: y is 0.5 * 200 =
    // 100, the width 0.5 * 400 = 200 and the height 100. The aspect follows from that part, 200 /
    // 100 = 2.
    EXPECT_EQ(camera->pixelRect(), Rect(0, 100, 200, 100));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    // The screen camera comes first because its depth 0 is below 5. A null target stands for the
    // screen.
    EXPECT_EQ(frame.cameras[0].target, nullptr);
    EXPECT_EQ(frame.cameras[1].target, &picture);
    EXPECT_EQ(frame.cameras[1].viewport, Rect(0, 100, 200, 100));
    EXPECT_TRUE(picture.isRenderTarget());
    // The texture is a local of this test and goes before the fixture tears the world down, so the
    // camera must let go of it first.
    camera->targetTexture = nullptr;
}

TEST_F(RenderFrameTest, OpaqueFirstByQueueThenTransparentFarthestFirst) {
    // -1 has every bit set, so no layer is masked out.
    MakeCamera("Camera", 0, -1);
    auto transparent = [&](const char* name, float z) {
        MeshRenderer* r = MakeRenderer(name, {0, 0, z});
        r->material()->SetTransparent(true);
        r->material()->SetRenderQueue(3000);
        return r;
    };
    transparent("NearGlass", 2);
    MakeRenderer("Wall", {0, 0, 9});
    transparent("FarGlass", 8);
    MeshRenderer* late = MakeRenderer("Overlay", {0, 0, 1});
    // The overlay is not marked transparent. Its queue of 4000 alone has to put it behind the
    // glass in the order, although it is opaque and nearest.
    late->material()->SetRenderQueue(4000);
    MakeRenderer("Floor", {0, 0, 4});

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    // Wall (9) and Floor (4) share the default queue and come first. The glass at queue 3000
    // follows from far to near, 8 then 2, so that nearer glass blends over what lies behind it.
    // The overlay at 4000 is last. The creation order was 2, 9, 8, 1, 4.
    EXPECT_THAT(Depths(frame.cameras[0].items), ElementsAre(9.0f, 4.0f, 8.0f, 2.0f, 1.0f));
}

TEST_F(RenderFrameTest, DrawItemsCarryTheWorldMatrixAndTheGroupsMaterial) {
    MakeCamera("Camera", 0, -1);
    GameObject* zombie = GameObject::Create("Zombie");
    auto* body = zombie->AddComponent<MeshRenderer>();
    GameObject* head = GameObject::Create("Head", &zombie->transform());
    head->transform().SetLocalPosition({0, 1.6f, 0});
    auto* headRenderer = head->AddComponent<MeshRenderer>();
    headRenderer->mesh = PrimitiveMesh::Sphere;
    // The head gets no material of its own. The colours set on the body's material below must
    // reach it through this link.
    headRenderer->materialGroup = body;
    // The parent is moved and scaled after the head was placed, so a world matrix kept from before
    // would show up as a wrong position.
    zombie->transform().SetPosition({2, 0, 6});
    zombie->transform().SetLocalScale({2, 2, 2});
    body->material()->SetColor({1, 0, 0, 1});
    body->material()->SetColor(Material::kEmissionColor, {0.5f, 0.5f, 0.5f, 0.5f});

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    ASSERT_EQ(frame.cameras[0].items.size(), 2u);
    for (const DrawItem& item : frame.cameras[0].items) {
        EXPECT_EQ(item.surface.color.r, 1.0f);
        EXPECT_EQ(item.surface.color.g, 0.0f);
        EXPECT_EQ(item.surface.emission.a, 0.5f);
    }
    // The order of the two items is not part of this test, so the head is picked out by its mesh.
    const DrawItem& headItem = frame.cameras[0].items[0].mesh == PrimitiveMesh::Sphere ? frame.cameras[0].items[0]
                                                                                         : frame.cameras[0].items[1];
    EXPECT_EQ(headItem.world, head->transform().localToWorldMatrix());
    // The head's local height is scaled by its parent: 1.6 * 2 = 3.2, and the parent itself stands
    // at y = 0.
    EXPECT_NEAR(headItem.world.GetPosition().y, 3.2f, 1e-5f);
}

TEST_F(RenderFrameTest, LightsAmbientAndFog) {
    MakeCamera("Camera", 0, -1);
    GameObject* sun = GameObject::Create("Sun");
    // A turn of 90 degrees about x takes the forward axis (0, 0, 1) to (0, -1, 0), the direction
    // checked below.
    sun->transform().SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.9f, 0.8f, 1};
    light->intensity = 0.7f;
    // A disabled light must not be listed, which the size of 1 below proves.
    GameObject::Create("Off")->AddComponent<Light>()->SetEnabled(false);

    // The reference points at the backend's data, so it is read completely before the next Frame()
    // steps the world again.
    const RenderFrame& bare = Frame();
    ASSERT_EQ(bare.lights.size(), 1u);
    EXPECT_EQ(bare.lights[0].type, LightType::Directional);
    EXPECT_NEAR(bare.lights[0].direction.y, -1.0f, 1e-5f) << "tilted down 90 degrees, it shines straight down";
    EXPECT_EQ(bare.lights[0].intensity, 0.7f);
    // No RenderSettings exists in the world yet, and without one there is no fog.
    EXPECT_FALSE(bare.fog.enabled);

    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->ambientLight = {0.3f, 0.3f, 0.4f, 1};
    settings->fog = true;
    settings->fogMode = FogMode::Linear;
    settings->fogEndDistance = 80;
    const RenderFrame& foggy = Frame();
    EXPECT_EQ(foggy.ambientLight.b, 0.4f);
    EXPECT_TRUE(foggy.fog.enabled);
    EXPECT_EQ(foggy.fog.mode, FogMode::Linear);
    EXPECT_EQ(foggy.fog.endDistance, 80);
}

TEST_F(RenderFrameTest, ParticlesAreBillboardsOfTheirEmittersLayerAndTint) {
    MakeCamera("Camera", 0, ~(1 << 8));
    GameObject* hit = GameObject::Create("Hit");
    auto* emitter = hit->AddComponent<ParticleSystem>();
    // Ends the emitter's own emission, so that the three particles from Emit() below are the whole
    // count. Emit() works on a stopped emitter.
    emitter->Stop();
    // With equal start and end colours the tint does not depend on a particle's age after the
    // step.
    emitter->startColor = emitter->endColor = {1, 1, 0, 1};
    emitter->startSize = 0.25f;
    emitter->Emit(3);
    GameObject* hidden = GameObject::Create("OtherLayer");
    hidden->SetLayer(8);
    auto* unseen = hidden->AddComponent<ParticleSystem>();
    // This emitter is not stopped, and however many particles it has, the camera's mask leaves out
    // layer 8. The count of exactly three below therefore shows that billboards obey the mask.
    unseen->Emit(4);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    ASSERT_EQ(frame.cameras[0].billboards.size(), 3u);
    EXPECT_EQ(frame.cameras[0].billboards[0].size, 0.25f);
    EXPECT_EQ(frame.cameras[0].billboards[0].surface.color.b, 0.0f);
}

}  // namespace
