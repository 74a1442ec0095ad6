// The 3D draw data of one frame, built after LateUpdate and handed to the backend. Plain data:
// the backend owns no engine object through it, and the headless backend ignores it.
//
// Each enabled camera, in rising depth, carries its view and projection, its viewport in screen
// pixels, how it clears, and what it sees (renderers and particles on layers of its culling
// mask) in drawing order: by render queue, and within the transparent queues (2500 and up)
// farthest first.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// The unit primitives: a 1 x 1 x 1 box, a sphere of diameter 1, a capsule 2 high and 1 thick
// along Y, a cylinder 2 high and 1 thick along Y, a 10 x 10 plane facing up, a 1 x 1 quad
// facing -Z; each centred on its origin, as the classic engine makes them.
ENGINE_ENUM(PrimitiveMesh, Box, Sphere, Capsule, Cylinder, Plane, Quad)
ENGINE_ENUM(LightType, Directional, Point)
ENGINE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

struct SurfaceValues {
    Color color = Color::white();
    Color emission = Color::black();
    const Texture2D* texture = nullptr;
    bool transparent = false;
    int renderQueue = 2000;
};

struct DrawItem {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Matrix4x4 world;
    SurfaceValues surface;
    int layer = 0;
};

// A camera-facing square of `size` world units.
struct Billboard {
    Vector3 position;
    float size = 1.0f;
    SurfaceValues surface;
    int layer = 0;
};

struct CameraView {
    Matrix4x4 view;        // world to view space (looking down -Z)
    Matrix4x4 projection;  // view to clip space, near plane at NDC z = -1
    Rect viewport;         // pixels of the screen or of the target, origin bottom left
    const Texture2D* target = nullptr;  // a render texture to draw into; null: the screen
    float depth = 0.0f;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    Vector3 position;
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;
};

struct LightData {
    LightType type = LightType::Directional;
    Vector3 position;
    Vector3 direction{0, 0, 1};  // where a directional light shines to
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
};

struct FogData {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;
    float startDistance = 0.0f;
    float endDistance = 300.0f;
};

struct RenderFrame {
    int screenWidth = 0, screenHeight = 0;
    std::vector<CameraView> cameras;
    std::vector<LightData> lights;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    FogData fog;
};

}  // namespace engine
