/*
 * Keeps the lists of a world's render components and turns them into one RenderFrame. Advance
 * steps the emitters; Prepare then fills frame_, calling BuildView for each camera, which filters
 * by layer, copies out plain values and sorts them for drawing. Lights, ambient light and fog are
 * gathered once for the whole frame. frame_ is reused from frame to frame, so each step must clear
 * or overwrite what the last frame left there.
 */
#include "engine/render/render_system.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kFirstTransparentQueue = 2500;

// A second add of the same item changes nothing, and the item keeps its first place in the list.
template <class T>
void AddOnce(std::vector<Ptr<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveItem(std::vector<Ptr<T>>& list, T* item) {
    // Handles of destroyed items read null; drop those as well.
    std::erase_if(list, [item](const Ptr<T>& p) { return p.get() == item || !p; });
}

// Bit `layer` of the mask decides: layer 8 is seen by mask 0x100, as 0x100 >> 8 is 1. The cast
// makes the shift unsigned for a mask of -1 (all layers), and `& 31` keeps the shift within the
// word, so layer 32 tests bit 0.
bool Sees(int cullingMask, int layer) { return (static_cast<uint32_t>(cullingMask) >> (layer & 31)) & 1u; }

// A null material yields the defaults of SurfaceValues: white, no emission, no texture, queue
// 2000. The texture pointer is borrowed, not owned.
SurfaceValues SurfaceOf(const Material* material) {
    SurfaceValues s;
    if (!material) return s;
    s.color = material->color();
    s.emission = material->GetColor(Material::kEmissionColor);
    s.texture = material->mainTexture();
    s.transparent = material->transparent();
    s.renderQueue = material->renderQueue();
    return s;
}

// Queue order; inside the transparent queues, farthest first so blending comes out right. The
// opaque part (thousands of items, nearly always one queue) is only sorted when its queues differ.
template <class T>
void SortForDrawing(std::vector<T>& items, Vector3 eye, Vector3 (*positionOf)(const T&)) {
    // Opaque items go first and `transparent` marks where the rest begins. The partition is
    // stable, so items of equal queue keep the order in which they were gathered.
    auto transparent = std::stable_partition(items.begin(), items.end(), [](const T& item) {
        return item.surface.renderQueue < kFirstTransparentQueue;
    });
    auto byQueue = [](const T& a, const T& b) { return a.surface.renderQueue < b.surface.renderQueue; };
    if (!std::is_sorted(items.begin(), transparent, byQueue)) std::stable_sort(items.begin(), transparent, byQueue);
    std::stable_sort(transparent, items.end(), [&](const T& a, const T& b) {
        if (a.surface.renderQueue != b.surface.renderQueue) return a.surface.renderQueue < b.surface.renderQueue;
        // Squared distances order the same way as distances and save the roots: items 2 and 5
        // units away compare as 4 and 25, and the one at 25 is drawn first.
        return (positionOf(a) - eye).sqrMagnitude() > (positionOf(b) - eye).sqrMagnitude();
    });
}

}  // namespace

RenderSystem* RenderSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveItem(cameras_, camera); }
// Renderers are removed by the slot kept on the renderer itself, not by a search for the pointer
// as in the small lists.
void RenderSystem::AddRenderer(MeshRenderer* renderer) { renderers_.Add(renderer, renderer->renderSlot_); }
void RenderSystem::RemoveRenderer(MeshRenderer* renderer) { renderers_.Remove(renderer->renderSlot_); }
void RenderSystem::AddLight(Light* light) { AddOnce(lights_, light); }
void RenderSystem::RemoveLight(Light* light) { RemoveItem(lights_, light); }
void RenderSystem::AddSettings(RenderSettings* settings) { AddOnce(settings_, settings); }
void RenderSystem::RemoveSettings(RenderSettings* settings) { RemoveItem(settings_, settings); }
void RenderSystem::AddParticles(ParticleSystem* particles) { AddOnce(particles_, particles); }
void RenderSystem::RemoveParticles(ParticleSystem* particles) { RemoveItem(particles_, particles); }

void RenderSystem::Advance(float deltaTime, float) {
    // Emitters enabled by another emitter's step join next frame.
    const size_t count = particles_.size();
    // Goes by index because a step may add to the vector and move its storage, which would break
    // iterators. The second bound covers a list that shrinks during the loop, and a destroyed
    // emitter reads null and is passed over.
    for (size_t i = 0; i < count && i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i].get()) p->Simulate(deltaTime);
}

// Overwrites every field of `view`, which may still hold another camera's data from the last
// frame. A field added to CameraView must be set here too.
void RenderSystem::BuildView(const Camera& camera, CameraView& view) const {
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewport = camera.pixelRect();
    view.target = camera.targetTexture.get();
    view.depth = camera.depth;
    view.cullingMask = camera.cullingMask;
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.position = camera.transform().position();
    // Clearing keeps the capacity, so a steady scene does not allocate these lists anew each
    // frame.
    view.items.clear();
    view.billboards.clear();

    view.items.reserve(renderers_.size());
    renderers_.ForEach([&](const MeshRenderer& renderer) {  // every listed renderer is enabled
        const int layer = renderer.gameObject().layer();
        if (!Sees(camera.cullingMask, layer)) return;
        view.items.push_back(
            DrawItem{renderer.mesh, renderer.transform().localToWorldMatrix(), SurfaceOf(renderer.sharedMaterial()), layer});
    });
    for (const Ptr<ParticleSystem>& handle : particles_) {
        const ParticleSystem* emitter = handle.get();
        // Unlike the renderers, emitters are checked here for being enabled, and destroyed ones
        // are skipped.
        if (!emitter || !emitter->isActiveAndEnabled()) continue;
        const int layer = emitter->gameObject().layer();
        if (!Sees(camera.cullingMask, layer)) continue;
        SurfaceValues surface = SurfaceOf(emitter->material.get());
        // Kept apart because surface.color is overwritten for each particle; multiplying into it
        // directly would carry one particle's colour over to the next.
        const Color tint = surface.color;
        for (const ParticleSystem::Particle& p : emitter->particles()) {
            surface.color = tint * emitter->ColorOf(p);
            view.billboards.push_back(Billboard{p.position, p.size, surface, layer});
        }
    }
    // Items and billboards are sorted separately, each by the distance of its own position from
    // the camera.
    SortForDrawing<DrawItem>(view.items, view.position, [](const DrawItem& d) { return d.world.GetPosition(); });
    SortForDrawing<Billboard>(view.billboards, view.position, [](const Billboard& b) { return b.position; });
}

void RenderSystem::Prepare(FrameOutput& frame) {
    // A backend that wants no scene data ends the work here and leaves frame.render untouched.
    // With no world or no backend the frame is still built.
    if (const World* world = World::Current(); world && world->backend() && !world->backend()->wantsSceneData()) return;
    frame_.screenWidth = Screen::width();
    frame_.screenHeight = Screen::height();

    const std::vector<Camera*> cameras = Camera::allCameras();
    // Views that remain keep their vectors for reuse; BuildView refills them in the order of
    // allCameras().
    frame_.cameras.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) BuildView(*cameras[i], frame_.cameras[i]);

    frame_.lights.clear();
    for (const Ptr<Light>& handle : lights_) {
        const Light* light = handle.get();
        if (!light || !light->isActiveAndEnabled()) continue;
        const Transform& t = light->transform();
        // Filled by position, so the values must follow the field order of LightData; the same
        // holds for FogData below.
        frame_.lights.push_back(LightData{light->type, t.position(), t.forward(), light->color, light->intensity, light->range});
    }

    // Back to the defaults first, so that a scene without settings does not inherit the ambient
    // light and fog of the one before.
    frame_.ambientLight = RenderFrame{}.ambientLight;
    frame_.fog = FogData{};
    if (const RenderSettings* settings = RenderSettings::Current()) {
        frame_.ambientLight = settings->ambientLight;
        frame_.fog = FogData{settings->fog, settings->fogMode, settings->fogColor, settings->fogDensity,
                             settings->fogStartDistance, settings->fogEndDistance};
    }
    // Points into this system: the data holds only until the next Prepare rewrites it.
    frame.render = &frame_;
}

}  // namespace engine
