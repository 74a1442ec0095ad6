// A game object: a name, a tag, a layer, an active switch, a transform and an ordered list of
// components. Objects belong to a scene (or, as loaded templates, to no scene) and own their
// components and, through their transform, their children.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

namespace detail {
const TypeDescriptor& DescriptorFor(std::type_index type, std::unique_ptr<Component> (*create)(), uint32_t hooks);
template <class T>
const TypeDescriptor& EnsureDescriptor() {
    if (const TypeDescriptor* d = TypeRegistry::Of<T>()) return *d;
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        create = [] { return std::unique_ptr<Component>(new T()); };
    return DescriptorFor(typeid(T), create, DetectHooks<T>());
}
}  // namespace detail

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new active object with only a transform, in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }  // a loaded template, never in a scene

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(detail::EnsureDescriptor<T>()));
    }
    Component* AddComponent(const TypeDescriptor& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    // Bumped whenever any object gains or loses a parent or a component, so a cache of a
    // hierarchy query (a collider's rigidbody, say) knows when to look again.
    static uint64_t structureVersion() { return structureVersion_; }

    // The hooks (HookBits) that at least one of this object's components overrides; asked for by
    // the thousand each physics step, so it is kept up to date as components come and go.
    uint32_t componentHooks() const { return hooks_; }
    // Whether any live component anywhere overrides the hook: a message nobody can hear (a
    // trigger stay, say) is not sent at all.
    static bool AnyComponentHooks(uint32_t bit) { return liveHookCounts_[std::countr_zero(bit)] > 0; }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_[index].get(); }

    // Calls the method of that name on every component of this object that has one, in
    // component order. Inactive objects receive nothing. Returns whether any component had it;
    // with `requireReceiver` a miss is logged as an error.
    bool SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false) const;

    // Active objects only. A name with '/' is a path from a root object ("Canvas/Panel").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Component;
    friend class Transform;
    friend class ObjectBuilder;
    friend class Scene;
    friend class Activation;
    friend class Destruction;
    friend class LoadedScenes;

    GameObject(std::string name, Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (const auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // Adds a component without running any hook (loading and cloning).
    Component* AddComponentQuiet(const TypeDescriptor& type);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    void RecountHooks();
    static void CountLiveHooks(uint32_t hooks, int delta) {
        for (; hooks; hooks &= hooks - 1) liveHookCounts_[std::countr_zero(hooks)] += delta;
    }

    uint32_t hooks_ = 0;
    static inline uint64_t structureVersion_ = 0;
    static inline std::array<int, 32> liveHookCounts_{};
};

// --- Creating and destroying ----------------------------------------------------------------

// Copies an object (a loaded template or a live object) with all its children; references
// inside the copied tree point to the copies. The copy is named "<name>(Clone)". With a
// parent, the copy keeps the original's local pose under it unless `instantiateInWorldSpace`.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!original) return static_cast<T*>(nullptr);
    GameObject* copy = Instantiate(&original->gameObject(), parent);
    if (!copy) return nullptr;
    // The copy of the original component sits at the same place in the copy's list.
    const GameObject& source = original->gameObject();
    for (int i = 0; i < source.componentCount(); ++i)
        if (source.componentAt(i) == original) return static_cast<T*>(copy->componentAt(i));
    return nullptr;
}

// Destroys a game object (with its children) or a component at the end of the frame, or after
// `delay` seconds of scaled time. Calling it again changes nothing.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once; for engine code and tests, never from inside the object's own hooks.
void DestroyImmediate(Object* object);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}

// The first component of type T on an active object of a loaded scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachLiveObject(includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachLiveObject(includeInactive, [&](GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

// --- Component conveniences (defined here, where GameObject is complete) ----------------------

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
