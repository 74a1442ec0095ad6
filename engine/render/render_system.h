// The render side of a world: the cameras, renderers, lights and particle emitters that are
// enabled now (each registers itself in OnEnable and leaves in OnDisable), and the frame's
// render data built from them after LateUpdate.
#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <vector>

namespace engine {

class Camera;

class RenderSystem : public WorldSystem {
public:
    // The render system of the running world; null outside a world.
    static RenderSystem* Current();

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // In the order they were enabled.
    const std::vector<Ptr<Camera>>& cameras() const { return cameras_; }

private:
    std::vector<Ptr<Camera>> cameras_;
};

}  // namespace engine
