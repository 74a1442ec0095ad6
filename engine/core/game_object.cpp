/*
 * Builds game objects, switches them on and off, finds them and delivers messages by method name.
 * An object gets its Transform as first component, is placed under a parent or in a scene, and
 * only then is activated. That Transform must stay at the front of the list, because each later
 * component takes its transform pointer from there. Activation, destruction and persistence go
 * through the running World, and searches walk its objects with a visitor that returns false to
 * stop.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    AddComponentQuiet(detail::EnsureDescriptor<Transform>());
    transform_ = static_cast<Transform*>(components_.front().get());
}

GameObject::~GameObject() {
    // Children are owned through the transform; they go first, then the components, last first.
    for (Transform* child : transform_->children_) delete &child->gameObject();
    // Drops the pointers to the deleted children before any component is destroyed; the Transform,
    // being at the front, goes last.
    transform_->children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Running();
    Scene* scene = parent ? parent->gameObject().scene() : &world.activeScene();
    auto* object = new GameObject(std::move(name), scene);
    if (parent)
        parent->AttachChild(object->transform_, -1);
    else
        scene->AddRoot(object);
    // Activation comes after placement because whether the object is active in the hierarchy
    // depends on its parent.
    world.activation_.ActivateTree(object);
    return object;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (isTemplate_) return;
    if (World* world = World::Current()) {
        // A root counts as having an active parent. A child switched on under an inactive parent
        // passes false here, although its own activeSelf_ is now true.
        Transform* parent = transform_->parent();
        world->activation_.UpdateActiveState(this, parent ? parent->gameObject().activeInHierarchy() : true);
    }
}

Component* GameObject::AddComponentQuiet(const TypeDescriptor& type) {
    if (!type.create) {
        Log::Error("cannot add component '" + type.name + "': it is abstract or has no default constructor");
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    component->gameObject_ = this;
    component->descriptor_ = &type;
    components_.push_back(std::move(component));
    Component* added = components_.back().get();
    // For the very first component the front is the component itself, so a Transform's transform_
    // points to itself.
    added->transform_ = static_cast<Transform*>(components_.front().get());
    // Destruction is read from the component alone.
    if (IsDestroying()) added->MarkDestroying();
    hooks_ |= type.hooks;
    // Raises one global counter per set bit: hooks 0b101 adds one to counters 0 and 2.
    CountLiveHooks(type.hooks, +1);
    ++structureVersion_;
    return added;
}

// Rebuilds the mask from the components still present, since a bit may be shared: dropping 0b011
// beside 0b010 must leave 0b010. The global counters are not touched.
void GameObject::RecountHooks() {
    hooks_ = 0;
    for (const auto& c : components_) hooks_ |= c->descriptor_->hooks;
}

Component* GameObject::AddComponent(const TypeDescriptor& type) {
    if (type.type == typeid(Transform) && transform_) {
        Log::Error("a game object has exactly one Transform");
        return transform_;
    }
    Component* component = AddComponentQuiet(type);
    // On an inactive object the component is only stored; no activation is run for it here.
    if (component && activeInHierarchy_)
        if (World* world = World::Current()) world->activation_.OnActivated(component);
    return component;
}

bool GameObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    bool received = false;
    if (activeInHierarchy_) {
        // By index: a receiver may add components while the message goes round.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->pendingDestroy_ || !c->descriptor_) continue;
            const MethodInfo* m = c->descriptor_->FindMethod(method);
            if (!m) continue;
            // Set before the call, so a receiver that throws or reports a problem still counts as
            // having received the message.
            received = true;
            std::string problem;
            try {
                problem = m->call(c, arg);
            } catch (const std::exception& e) {
                Log::Error(c->descriptor_->name + "." + std::string(method) + " failed: " + e.what());
                continue;
            }
            if (!problem.empty())
                Log::Error(c->descriptor_->name + "." + std::string(method) + " " + problem);
        }
    }
    if (!received && requireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'");
    return received;
}

namespace {
GameObject* FindByPath(GameObject& start, std::string_view rest) {
    Transform* t = start.transform().Find(rest);
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    World& world = World::Running();
    bool rootsOnly = name.starts_with("/");
    if (rootsOnly) name.remove_prefix(1);
    // "Canvas/Panel/Title" splits into first "Canvas" and rest "Panel/Title"; without a slash,
    // rest is empty and the name itself is the target. Only a leading slash limits the first part
    // to roots.
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    GameObject* found = nullptr;
    world.ForEachObject(false, [&](GameObject& go) {
        if (rootsOnly && go.transform().parent()) return true;
        if (go.name() != first) return true;
        // When the path fails below this object or ends at an inactive one, the walk goes on to
        // the next object of the same name.
        found = rest.empty() ? &go : FindByPath(go, rest);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Running().ForEachObject(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Running().ForEachObject(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(&go);
        return true;
    });
    return out;
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    World::Running().destruction_.Schedule(object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    World::Running().destruction_.DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    World::Running().scenes_.MakePersistent(object);
}

namespace detail {
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    World::Running().ForEachObject(includeInactive, visit);
}
}  // namespace detail

}  // namespace engine
