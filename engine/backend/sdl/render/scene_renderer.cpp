/*
 * Draws a frame's cameras with one shader program and a fixed set of primitive meshes, both built
 * once in the constructor. DrawToTextures and Draw divide the cameras by whether they have a
 * target, and both hand each one to DrawCamera. That sets the GL state, clears, uploads the
 * camera, light and fog uniforms, draws the meshes in the order NearestFirst gives, then the
 * billboards, and switches the state off again. Meshes and billboards share SetSurface, which
 * compares each surface with blending_ so that blend state changes only between opaque and
 * transparent ones.
 */
#include "engine/backend/sdl/render/scene_renderer.h"

#include "engine/backend/sdl/gl.h"
#include "engine/backend/sdl/render/primitive_geometry.h"
#include "engine/backend/sdl/render/texture_cache.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Must equal the array sizes written out as 4 in the vertex shader: SetFrameUniforms uploads whole
// arrays of this length, and its light count bounds the shader's loop.
constexpr int kMaxLights = 4;

// Lighting and fog are worked out per vertex: the primitives are coarse and flat-sided, and a
// software rasteriser shades far fewer vertices than pixels.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform bool uLit;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightKind[4];        // 0 directional, 1 point
uniform vec3 uLightPosition[4];
uniform vec3 uLightDirection[4];  // where a directional light shines to
uniform vec3 uLightColor[4];      // colour times intensity
uniform float uLightRange[4];
uniform int uFogMode;             // -1 none, 0 linear, 1 exponential, 2 exponential squared
uniform vec3 uFogParams;          // density, start, end
out vec2 vUv;
out vec3 vLight;
out float vFog;                   // 1: no fog, 0: all fog
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vUv = aUv;
    vec3 light = vec3(1.0);
    if (uLit) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight;
            float attenuation = 1.0;
            if (uLightKind[i] == 0) {
                toLight = -normalize(uLightDirection[i]);
            } else {
                vec3 d = uLightPosition[i] - world.xyz;
                float distance = length(d);
                toLight = d / max(distance, 1e-4);
                float r = distance / max(uLightRange[i], 1e-4);
                attenuation = r < 1.0 ? 1.0 / (1.0 + 25.0 * r * r) * (1.0 - r) : 0.0;
            }
            light += uLightColor[i] * max(dot(n, toLight), 0.0) * attenuation;
        }
    }
    vLight = light;
    vFog = 1.0;
    if (uFogMode >= 0) {
        float distance = length(world.xyz - uCameraPosition);
        if (uFogMode == 0) vFog = (uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 1e-4);
        else if (uFogMode == 1) vFog = exp(-uFogParams.x * distance);
        else vFog = exp(-(uFogParams.x * distance) * (uFogParams.x * distance));
        vFog = clamp(vFog, 0.0, 1.0);
    }
    gl_Position = uViewProjection * world;
}
)";

// Emission is added after the light, so it glows in the dark, but fog still covers it. Fog changes
// only the colour and leaves alpha alone, so a see-through surface stays equally see-through at a
// distance.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec3 vLight;
in float vFog;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = uTextured ? texture(uTexture, vUv) * uColor : uColor;
    fragColor = vec4(mix(uFogColor, albedo.rgb * vLight + uEmission, vFog), albedo.a);
}
)";

// Expects 16 floats in column order, which is how glm stores a mat4, hence no transpose.
void Upload(const float* m, int location) { glUniformMatrix4fv(location, 1, GL_FALSE, m); }

}  // namespace

// Needs a current GL context, since the program, buffers and vertex arrays are created here. The
// texture cache is kept by reference and must outlive the renderer.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), program_(kVertexShader, kFragmentShader, "scene") {
    const GlProgram& p = program_;
    // Filled by position: the order must match the fields of Uniforms exactly. They are all ints,
    // so two swapped names would still compile and send values to the wrong uniform.
    u_ = {p.Uniform("uWorld"), p.Uniform("uNormalMatrix"), p.Uniform("uViewProjection"), p.Uniform("uColor"),
          p.Uniform("uEmission"), p.Uniform("uLit"), p.Uniform("uCameraPosition"), p.Uniform("uAmbient"),
          p.Uniform("uLightCount"), p.Uniform("uLightKind"), p.Uniform("uLightPosition"), p.Uniform("uLightDirection"),
          p.Uniform("uLightColor"), p.Uniform("uLightRange"), p.Uniform("uFogMode"), p.Uniform("uFogColor"),
          p.Uniform("uFogParams"), p.Uniform("uTextured")};
    // glUniform calls act on the program in use, so this comes before the sampler is set. The
    // sampler's unit is stored in the program and needs setting only once; DrawCamera selects the
    // same unit 0.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    // The index is the enum's value, so meshes_ can later be looked up directly by PrimitiveMesh.
    for (size_t m = 0; m < kPrimitiveCount; ++m) {
        const MeshGeometry geometry = BuildPrimitive(static_cast<PrimitiveMesh>(m));
        Mesh& mesh = meshes_[m];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                     geometry.vertices.data(), GL_STATIC_DRAW);
        // The vertex array records the index buffer binding, so this must happen while mesh.vao is
        // bound. The vertex buffer is recorded differently: each glVertexAttribPointer call below
        // captures the one bound at that moment.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                     geometry.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Attribute numbers 0, 1 and 2 are the layout locations in the vertex shader; the offsets
        // follow MeshVertex, so a reordered struct still works but a changed component type or
        // count does not.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        mesh.indexCount = static_cast<int>(geometry.indices.size());
    }
    // With no vertex array bound, a later index buffer binding cannot alter the last mesh.
    glBindVertexArray(0);
}

// The GL context must still be current here. Names left at 0 are ignored by the delete calls.
SceneRenderer::~SceneRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

// Cameras run in the frame's order, so one that shows another's texture sees this frame's picture
// only if it comes later in the list.
void SceneRenderer::DrawToTextures(const RenderFrame& frame) {
    bool any = false;
    for (const CameraView& camera : frame.cameras) {
        if (!camera.target) continue;
        textures_.BindTarget(*camera.target);
        DrawCamera(frame, camera, camera.target->width(), camera.target->height());
        any = true;
    }
    // A frame without texture cameras leaves the current framebuffer binding untouched.
    if (any) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Screen cameras draw in the frame's order, each applying its own clear flags, so a later one can
// be laid over an earlier one.
void SceneRenderer::Draw(const RenderFrame& frame, int screenWidth, int screenHeight) {
    for (const CameraView& camera : frame.cameras)
        if (!camera.target) DrawCamera(frame, camera, screenWidth, screenHeight);
}

// The target's framebuffer must already be bound; the sizes given here are only used to limit the
// viewport and the clear.
void SceneRenderer::DrawCamera(const RenderFrame& frame, const CameraView& camera, int targetWidth, int targetHeight) {
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface at exactly the depth already stored be drawn, so of two
    // coinciding surfaces the later one shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    Clear(camera, targetWidth, targetHeight);
    SetFrameUniforms(frame, camera);
    blending_ = true;  // forces the first item to set the state
    for (const DrawItem* item : NearestFirst(camera)) DrawMesh(*item);
    // Comes after the meshes so that the depth they wrote hides the billboards behind them.
    DrawBillboards(camera);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // A transparent surface leaves depth writes off, and glClear obeys that mask, so a later depth
    // clear elsewhere would do nothing without this.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Looks only at the first camera without a target, because anything after it draws over what is
// already there. With no frame, no such camera, or one that clears only depth or nothing, the
// answer is false. On a 1280x720 screen a viewport from (0, 0) to (1280, 720) passes, while one
// starting at x = 1 does not.
bool SceneRenderer::ClearsScreen(const RenderFrame* frame, int screenWidth, int screenHeight) {
    if (!frame) return false;
    const auto first = std::find_if(frame->cameras.begin(), frame->cameras.end(), [](const CameraView& c) { return !c.target; });
    if (first == frame->cameras.end()) return false;
    const bool clearsColour = first->clearFlags == CameraClearFlags::Skybox || first->clearFlags == CameraClearFlags::SolidColor;
    const Rect& v = first->viewport;
    return clearsColour && v.xMin() <= 0 && v.yMin() <= 0 && v.xMax() >= static_cast<float>(screenWidth) &&
           v.yMax() >= static_cast<float>(screenHeight);
}

// Returns a reference to order_, which the next call overwrites; its pointers lead into
// camera.items, so that vector must not change while they are in use.
const std::vector<const DrawItem*>& SceneRenderer::NearestFirst(const CameraView& camera) {
    order_.clear();
    distances_.clear();
    for (const DrawItem& item : camera.items) {
        order_.push_back(&item);
        // The fourth column of the world matrix is the translation, so the distance is to the
        // item's origin, not its nearest surface. That can misjudge large items, but for opaque
        // ones the depth test still gives the right picture.
        const glm::vec4 origin = item.world.ToGlm()[3];
        const Vector3 at(origin.x, origin.y, origin.z);
        // Squared distances sort the same way as real ones and save the root.
        distances_.push_back((at - camera.position).sqrMagnitude());
    }
    // The items are contiguous, so a pointer's offset from the first is its index. This matters
    // because distances_ stays in the items' order while sorting rearranges order_.
    const auto distanceOf = [&](const DrawItem* item) { return distances_[static_cast<size_t>(item - camera.items.data())]; };
    // Splits the list into runs with equal queue and transparency, and never moves an item out of
    // its run. Opaque items of queues 1, 1, 2 followed by two transparent ones of queue 3 give the
    // runs [0, 2), [2, 3) and [3, 5). The first item of a run always matches itself, so end moves
    // past begin and the loop terminates.
    for (size_t begin = 0; begin < order_.size();) {
        size_t end = begin;
        const int queue = order_[begin]->surface.renderQueue;
        const bool opaque = !order_[begin]->surface.transparent;
        while (end < order_.size() && order_[end]->surface.renderQueue == queue && order_[end]->surface.transparent == !opaque) ++end;
        // Transparent runs keep the order they came in, since blending depends on it. The stable
        // sort keeps opaque items at equal distance in the given order too.
        if (opaque)
            std::stable_sort(order_.begin() + static_cast<std::ptrdiff_t>(begin), order_.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](const DrawItem* a, const DrawItem* b) { return distanceOf(a) < distanceOf(b); });
        begin = end;
    }
    return order_;
}

// Runs before the camera's uniforms and draws, since it also sets the viewport and scissor that
// they use.
void SceneRenderer::Clear(const CameraView& camera, int targetWidth, int targetHeight) {
    const Rect& v = camera.viewport;
    // The rounded edges are limited to the target for the scissor only. The GL viewport below
    // stays unclamped, so a camera partly off the target keeps its scale: x = -100 with width 400
    // gives a viewport from -100 to 300 but a scissor from 0 to 300.
    const int x0 = std::clamp(static_cast<int>(std::lround(v.xMin())), 0, targetWidth);
    const int y0 = std::clamp(static_cast<int>(std::lround(v.yMin())), 0, targetHeight);
    const int x1 = std::clamp(static_cast<int>(std::lround(v.xMax())), 0, targetWidth);
    const int y1 = std::clamp(static_cast<int>(std::lround(v.yMax())), 0, targetHeight);
    glViewport(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)), static_cast<int>(std::lround(v.width)),
               static_cast<int>(std::lround(v.height)));
    // A clear limited by the scissor is slower in a software rasteriser: only when needed.
    const bool wholeTarget = x0 == 0 && y0 == 0 && x1 == targetWidth && y1 == targetHeight;
    if (wholeTarget) glDisable(GL_SCISSOR_TEST);
    else glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes, so a rectangle with reversed edges becomes an empty one.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    // Depth is cleared only while depth writes are on, so this must precede every glClear below.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            // A render texture keeps the background's alpha, so a UI texture shows through it.
            glClearColor(c.r, c.g, c.b, camera.target ? c.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours drawn so far, so this camera's items appear on top of them whatever
        // their depth was.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
}

// Writes to the program in use, so DrawCamera calls Use first. Lights and fog belong to the frame
// and are the same for each camera; only the matrix and the position differ.
void SceneRenderer::SetFrameUniforms(const RenderFrame& frame, const CameraView& camera) {
    // Vectors stand on the right in the shader, so the view is applied first and the projection
    // second.
    const glm::mat4 viewProjection = camera.projection.ToGlm() * camera.view.ToGlm();
    Upload(&viewProjection[0][0], u_.viewProjection);
    glUniform3f(u_.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glUniform3f(u_.ambient, frame.ambientLight.r, frame.ambientLight.g, frame.ambientLight.b);

    // The arrays start at zero and are uploaded whole; the shader reads only the first count
    // entries.
    int kinds[kMaxLights] = {}, count = 0;
    float positions[kMaxLights * 3] = {}, directions[kMaxLights * 3] = {}, colors[kMaxLights * 3] = {}, ranges[kMaxLights] = {};
    for (const LightData& light : frame.lights) {
        // Lights past the fourth are dropped, so the order of frame.lights decides which ones
        // count.
        if (count == kMaxLights) break;
        // Whatever is not directional is shaded as a point light.
        kinds[count] = light.type == LightType::Directional ? 0 : 1;
        const float p[3] = {light.position.x, light.position.y, light.position.z};
        const float d[3] = {light.direction.x, light.direction.y, light.direction.z};
        const float c[3] = {light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity};
        std::copy(p, p + 3, positions + count * 3);
        std::copy(d, d + 3, directions + count * 3);
        std::copy(c, c + 3, colors + count * 3);
        // Only point lights use the range. At half of it the shader's falloff is 1 / (1 + 25 *
        // 0.25) * 0.5, about 0.07, and from the full range on it is 0.
        ranges[count] = light.range;
        ++count;
    }
    glUniform1i(u_.lightCount, count);
    glUniform1iv(u_.lightKind, kMaxLights, kinds);
    glUniform3fv(u_.lightPosition, kMaxLights, positions);
    glUniform3fv(u_.lightDirection, kMaxLights, directions);
    glUniform3fv(u_.lightColor, kMaxLights, colors);
    glUniform1fv(u_.lightRange, kMaxLights, ranges);

    const FogData& fog = frame.fog;
    // The enum's number goes straight to the shader, which takes 0 as linear, 1 as exponential and
    // anything higher as exponential squared, so FogData's modes must keep those values.
    glUniform1i(u_.fogMode, fog.enabled ? static_cast<int>(fog.mode) : -1);
    glUniform3f(u_.fogColor, fog.color.r, fog.color.g, fog.color.b);
    // Packed as density, start, end. In linear mode with start 10 and end 50, a vertex 30 away
    // gets (50 - 30) / 40 = 0.5, an even mix of surface and fog.
    glUniform3f(u_.fogParams, fog.density, fog.startDistance, fog.endDistance);
}

void SceneRenderer::SetSurface(const SurfaceValues& surface, bool lit) {
    if (surface.transparent != blending_) {
        blending_ = surface.transparent;
        if (blending_) {
            glEnable(GL_BLEND);
            // Alpha uses a factor of one so that coverage builds up in a render texture: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour's factors it would stay at
            // 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);  // see-through things do not hide what is drawn after them
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glUniform4f(u_.color, surface.color.r, surface.color.g, surface.color.b, surface.color.a);
    glUniform3f(u_.emission, surface.emission.r, surface.emission.g, surface.emission.b);
    glUniform1i(u_.lit, lit ? 1 : 0);
    glUniform1i(u_.textured, surface.texture ? 1 : 0);
    // Without a texture the previous one stays bound, which is harmless because uTextured keeps
    // the shader from sampling it.
    if (surface.texture) glBindTexture(GL_TEXTURE_2D, textures_.Get(*surface.texture).id());
}

void SceneRenderer::DrawMesh(const DrawItem& item) {
    const Mesh& mesh = meshes_[static_cast<size_t>(item.mesh)];
    if (mesh.indexCount == 0) return;
    const glm::mat4 world = item.world.ToGlm();
    // The inverse transpose keeps normals at right angles to stretched surfaces: with scale (2, 1,
    // 1) the normal (1, 1, 0) becomes (0.5, 1, 0). The shader normalises the result.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    Upload(&world[0][0], u_.world);
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    SetSurface(item.surface, true);
    // The view's mirror (left-handed world, right-handed view) turns outward faces clockwise on
    // screen; a mirrored model turns them back.
    glFrontFace(glm::determinant(world) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(mesh.vao);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array; the
    // index type must match the uint32_t indices uploaded in the constructor.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// All billboards reuse the quad mesh, bound once, and are drawn in the order given, with no
// sorting here.
void SceneRenderer::DrawBillboards(const CameraView& camera) {
    if (camera.billboards.empty()) return;
    // The quad faces -Z; turned to face the camera it lies in the camera's plane.
    const glm::mat4 cameraToWorld = glm::inverse(camera.view.ToGlm());
    // The columns of the inverted view are the camera's axes in world space, so they can serve
    // directly as the quad's own axes.
    const glm::vec3 right(cameraToWorld[0]), up(cameraToWorld[1]), back(cameraToWorld[2]);
    const Mesh& quad = meshes_[static_cast<size_t>(PrimitiveMesh::Quad)];
    // Lets the quad show whichever way its winding turns out, so no front face has to be chosen as
    // in DrawMesh.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(quad.vao);
    for (const Billboard& b : camera.billboards) {
        glm::mat4 world(1.0f);
        // Size scales only the two axes in the camera's plane; the third stays at unit length
        // because the quad has no depth.
        world[0] = glm::vec4(right * b.size, 0);
        world[1] = glm::vec4(up * b.size, 0);
        world[2] = glm::vec4(back, 0);
        world[3] = glm::vec4(b.position.x, b.position.y, b.position.z, 1);
        // Billboards are drawn unlit, so the shader never reads the normal and an identity matrix
        // will do.
        const glm::mat3 normalMatrix(1.0f);
        Upload(&world[0][0], u_.world);
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        SetSurface(b.surface, false);
        glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
