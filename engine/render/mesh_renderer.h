// Draws one primitive mesh with a material. A renderer draws with its shared material (an asset)
// until someone asks for `material()`, which gives it an instance of its own to change.
//
// The parts of one composed model can draw as one: a renderer whose `materialGroup` names
// another renderer (usually the model's main part, "@id" in the template) draws with that
// renderer's material, and its `material()` is that renderer's instance; so changing the colour
// of the group's material flashes or fades every part at once. Giving a grouped renderer a
// material of its own takes it out of the group.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"

#include <memory>

namespace engine {

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Ptr<MeshRenderer> materialGroup;

    // The material drawn with now: the group's, else this renderer's instance, else its shared
    // material (null when none is set: the default white material is drawn).
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    // The instance this renderer (or its group) draws with, made on first use from the shared one.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }

    static void Describe(TypeInfo<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh)
            .Field("material", &MeshRenderer::shared_)
            .Field("materialGroup", &MeshRenderer::materialGroup);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    // The renderer that decides the material: the end of the group chain.
    const MeshRenderer& Leader() const;
    MeshRenderer& Leader() { return const_cast<MeshRenderer&>(std::as_const(*this).Leader()); }

    Ptr<Material> shared_;
    std::unique_ptr<Material> instance_;
    int renderSlot_ = -1;  // place in the render system's list while enabled
};

}  // namespace engine
