// Draws the frame's 3D render data: each camera in depth order with its viewport, clear and the
// items it sees (already culled and in drawing order), lit by the directional and point lights
// and the ambient light, fogged by distance; particles as camera-facing squares. Cameras with a
// render texture draw first, into it, so that the screen's cameras and the UI can show it.
#pragma once

#include "engine/backend/sdl/gl_program.h"
#include "engine/render/render_frame.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class TextureCache;

// Box, Sphere, Capsule, Cylinder, Plane, Quad.
inline constexpr size_t kPrimitiveCount = static_cast<size_t>(PrimitiveMesh::Quad) + 1;

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The cameras that draw into render textures; the default framebuffer is bound afterwards.
    void DrawToTextures(const RenderFrame& frame);
    // The cameras that draw to the screen, into the framebuffer bound now.
    void Draw(const RenderFrame& frame, int screenWidth, int screenHeight);
    // Whether the frame's first screen camera clears the whole screen itself (so it need not be
    // cleared before).
    static bool ClearsScreen(const RenderFrame* frame, int screenWidth, int screenHeight);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Uniforms {
        int world, normalMatrix, viewProjection, color, emission, lit, cameraPosition, ambient;
        int lightCount, lightKind, lightPosition, lightDirection, lightColor, lightRange;
        int fogMode, fogColor, fogParams, textured;
    };

    void DrawCamera(const RenderFrame& frame, const CameraView& camera, int targetWidth, int targetHeight);
    void Clear(const CameraView& camera, int targetWidth, int targetHeight);
    void SetFrameUniforms(const RenderFrame& frame, const CameraView& camera);
    void SetSurface(const SurfaceValues& surface, bool lit);
    void DrawMesh(const DrawItem& item);
    void DrawBillboards(const CameraView& camera);
    // The camera's items with each opaque stretch of one render queue nearest first, so that the
    // depth test rejects hidden pixels before they are shaded.
    const std::vector<const DrawItem*>& NearestFirst(const CameraView& camera);

    TextureCache& textures_;
    GlProgram program_;
    Uniforms u_{};
    std::array<Mesh, kPrimitiveCount> meshes_{};
    bool blending_ = false;
    std::vector<const DrawItem*> order_;
    std::vector<float> distances_;
};

}  // namespace engine
