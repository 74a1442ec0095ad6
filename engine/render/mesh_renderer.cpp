/*
 * Decides which material a renderer draws with. Lookups first walk to the end of the materialGroup
 * chain, so a group shares one instance, while SetSharedMaterial acts on the renderer itself and
 * takes it out of its group.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_system.h"

namespace engine {

namespace {
constexpr int kMaxGroupChain = 16;  // a chain this long is a loop in the template
}

const MeshRenderer& MeshRenderer::Leader() const {
    const MeshRenderer* leader = this;
    for (int i = 0; i < kMaxGroupChain; ++i) {
        const MeshRenderer* next = leader->materialGroup.get();
        // A renderer that names itself ends the chain just as an empty link does.
        if (!next || next == leader) return *leader;
        leader = next;
    }
    // After 16 links the walk gives up and the renderer falls back on its own material.
    return *this;
}

Material* MeshRenderer::sharedMaterial() const {
    const MeshRenderer& leader = Leader();
    return leader.instance_ ? leader.instance_.get() : leader.shared_.get();
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    materialGroup = nullptr;
    // An instance outranks the shared material, so it must go or the new material would not show.
    // Pointers earlier returned by material() to this instance die with it.
    instance_.reset();
    shared_ = material;
}

Material* MeshRenderer::material() {
    MeshRenderer& leader = Leader();
    if (!leader.instance_)
        leader.instance_ = leader.shared_ ? leader.shared_->Instantiate() : std::make_unique<Material>()->Instantiate();
    return leader.instance_.get();
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddRenderer(this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveRenderer(this);
}

}  // namespace engine
