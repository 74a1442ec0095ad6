#include "engine/render/render_system.h"

#include "engine/render/camera.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_SYSTEM(RenderSystem)

namespace {
template <class T>
void AddOnce(std::vector<Ptr<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveItem(std::vector<Ptr<T>>& list, T* item) {
    // Handles of destroyed items read null; drop those as well.
    std::erase_if(list, [item](const Ptr<T>& p) { return p.get() == item || !p; });
}
}  // namespace

RenderSystem* RenderSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveItem(cameras_, camera); }

}  // namespace engine
