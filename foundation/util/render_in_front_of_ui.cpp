/*
 * Applies rQueue once, at start, to the object and its direct children. Deeper descendants,
 * children added later and objects without a mesh renderer or material keep their queue.
 */
#include "foundation/util/render_in_front_of_ui.h"

#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
void SetQueue(engine::GameObject& object, int queue) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->sharedMaterial()) renderer->material()->SetRenderQueue(queue);
}
}  // namespace

void RenderInFrontOfUi::Start() {
    SetQueue(gameObject(), rQueue);
    for (engine::Transform* child : transform().children()) SetQueue(child->gameObject(), rQueue);
}

}  // namespace game
