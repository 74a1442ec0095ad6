/*
 * Copies a tree of game objects in two passes, then places and activates the copy for Instantiate.
 * The first pass builds objects, transforms and components and records each original with its copy
 * in a CloneContext; the second copies field values using that finished map. Both passes must walk
 * the source in the same order and skip the same dying parts, because copies are matched by
 * position. Activation comes last, when fields, parent and pose are set.
 */
#include "engine/core/object_cloning.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject* ObjectBuilder::NewObject(std::string name, Scene* scene, bool asTemplate) {
    auto* object = new GameObject(std::move(name), scene);
    object->isTemplate_ = asTemplate;
    return object;
}

void ObjectBuilder::AddRootQuiet(Scene& scene, GameObject& root) { scene.AddRoot(&root); }

// Builds the tree top down, without component field values. Components pending destruction and
// children being destroyed are left out of the copy.
GameObject* ObjectBuilder::CloneStructure(const GameObject& source, Scene* scene, bool asTemplate, CloneContext& ctx) {
    GameObject* copy = NewObject(source.name_, scene, asTemplate);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    const Transform& st = *source.transform_;
    Transform& ct = *copy->transform_;
    ct.localPosition_ = st.localPosition_;
    ct.localRotation_ = st.localRotation_;
    ct.localScale_ = st.localScale_;
    ctx.Map(&source, copy);
    ctx.Map(source.transform_, copy->transform_);
    // Starts at 1 because the transform is handled above: the new object already has one, so its
    // values are copied instead of adding a component.
    for (size_t i = 1; i < source.components_.size(); ++i) {
        const Component* original = source.components_[i].get();
        if (original->pendingDestroy_) continue;
        Component* c = copy->AddComponentQuiet(*original->descriptor_);
        if (!c) continue;
        c->enabled_ = original->enabled_;
        ctx.Map(original, c);
    }
    for (Transform* child : st.children_) {
        if (child->gameObject().IsDestroying()) continue;
        GameObject* childCopy = CloneStructure(child->gameObject(), scene, asTemplate, ctx);
        ct.AttachChild(childCopy->transform_, -1);
    }
    return copy;
}

// Pairs components and children with their copies by counting only the ones that were cloned. With
// children A, B and C where B is being destroyed, the copy has two children: A pairs with index 0
// and C with index 1.
void ObjectBuilder::CopyFields(const GameObject& source, GameObject& copy, CloneContext& ctx) {
    size_t j = 1;
    for (size_t i = 1; i < source.components_.size(); ++i) {
        const Component* original = source.components_[i].get();
        if (original->pendingDestroy_) continue;
        if (j >= copy.components_.size()) break;
        Component* c = copy.components_[j++].get();
        for (const FieldInfo& field : original->descriptor_->fields)
            field.copy(static_cast<const Component*>(original), static_cast<Component*>(c), ctx);
    }
    size_t k = 0;
    for (Transform* child : source.transform_->children_) {
        if (child->gameObject().IsDestroying()) continue;
        CopyFields(child->gameObject(), copy.transform_->children_[k++]->gameObject(), ctx);
    }
}

GameObject* ObjectBuilder::CloneTree(const GameObject& source, Scene* scene, bool asTemplate) {
    CloneContext ctx;
    GameObject* copy = CloneStructure(source, scene, asTemplate, ctx);
    // Runs only after the whole tree is mapped, so a field can refer to an object that comes later
    // in the tree.
    CopyFields(source, *copy, ctx);
    return copy;
}

namespace {

// Makes the copy and links it under the parent or among the scene's roots, but leaves it inactive
// for the caller to pose and activate. Returns null after logging when there is no original or no
// current world.
GameObject* PlaceCopy(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    World* world = World::Current();
    if (!world) {
        Log::Error("Instantiate: no world is running");
        return nullptr;
    }
    // A parent decides the scene; without one the copy goes to the active scene, even if the
    // original lives in the persistent one.
    Scene* scene = parent ? parent->gameObject().scene() : &world->activeScene();
    GameObject* copy = ObjectBuilder::CloneTree(*original, scene, false);
    copy->SetName(original->name() + "(Clone)");
    if (parent)
        ObjectBuilder::AttachQuiet(*parent, *copy);
    else
        ObjectBuilder::AddRootQuiet(*scene, *copy);
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    GameObject* copy = PlaceCopy(original, parent);
    if (!copy) return nullptr;
    // A live object copied out of its hierarchy keeps where it is in the world.
    bool keepWorldPose = !original->isTemplate() && (instantiateInWorldSpace || (!parent && original->transform().parent()));
    // Without this the copy would keep only its local pose. An original at local x 1 under an
    // unrotated, unscaled parent at x 10 is at world x 11, and its parentless copy is put at 11,
    // not 1.
    if (keepWorldPose) copy->transform().SetPositionAndRotation(original->transform().position(), original->transform().rotation());
    World::Current()->activation_.ActivateTree(copy);
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* copy = PlaceCopy(original, parent);
    if (!copy) return nullptr;
    // Position and rotation are in world space, also when a parent is given, and are set before
    // activation so that code started by it sees the final pose.
    copy->transform().SetPositionAndRotation(position, rotation);
    World::Current()->activation_.ActivateTree(copy);
    return copy;
}

}  // namespace engine
