// The render side of a world: the cameras, renderers, lights, settings and particle emitters
// that are enabled now (each registers itself in OnEnable and leaves in OnDisable); it moves
// the particles after Update and builds the frame's render data after LateUpdate.
#pragma once

#include "engine/core/component_list.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_frame.h"

#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

class RenderSystem : public WorldSystem {
public:
    // The render system of the running world; null outside a world.
    static RenderSystem* Current();

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void Prepare(FrameOutput& frame) override;

    // The small lists keep the order in which their members were enabled; the renderers, which
    // come and go by the thousand with pooled models, are kept unordered.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    const std::vector<Ptr<Camera>>& cameras() const { return cameras_; }
    void AddRenderer(MeshRenderer* renderer);
    void RemoveRenderer(MeshRenderer* renderer);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddSettings(RenderSettings* settings);
    void RemoveSettings(RenderSettings* settings);
    const std::vector<Ptr<RenderSettings>>& settings() const { return settings_; }
    void AddParticles(ParticleSystem* particles);
    void RemoveParticles(ParticleSystem* particles);

    // The data of the last prepared frame.
    const RenderFrame& frame() const { return frame_; }

private:
    void BuildView(const Camera& camera, CameraView& view) const;

    std::vector<Ptr<Camera>> cameras_;
    ComponentList<MeshRenderer> renderers_;
    std::vector<Ptr<Light>> lights_;
    std::vector<Ptr<RenderSettings>> settings_;
    std::vector<Ptr<ParticleSystem>> particles_;
    RenderFrame frame_;
};

}  // namespace engine
