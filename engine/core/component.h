// A component: a piece of behaviour or data on a game object. The engine calls the protected
// hooks in the classic order (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy); a type takes part in an update phase only when it overrides its hook.
#pragma once

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // A component's own switch, apart from its object's activeSelf. Turning it on or off runs
    // OnEnable / OnDisable when the object is active, and gates the update hooks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the method of that name on every component of this object (see SendMessage).
    bool SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false) const;

    // The registered type (every component has one).
    const TypeDescriptor* descriptor() const { return descriptor_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class Activation;
    friend class ApplicationEvents;
    friend class DelayedCalls;
    friend class Destruction;
    friend class UpdatePhases;
    template <class T>
    friend uint32_t detail::DetectHooks();

    // Laid out to fit one cache line: the flags fill the space the object's base leaves, and
    // the line's last bytes stay free for a subclass's first small member (a collider's
    // trigger flag, read with the destruction flag by every physics step).
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool pendingStart_ = false;
    bool pendingDestroy_ = false;
    GameObject* gameObject_ = nullptr;
    const TypeDescriptor* descriptor_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which it keeps for life; read by the thousand each frame
    int updateSlot_[3] = {-1, -1, -1};  // index in the world's fixed, update and late lists
};

namespace detail {

// A type takes part in a phase when some class between it and Component declares the hook.
template <class T>
struct HookProbe : T {
    static constexpr bool fixed = !std::is_same_v<decltype(&HookProbe::FixedUpdate), void (Component::*)()>;
    static constexpr bool update = !std::is_same_v<decltype(&HookProbe::Update), void (Component::*)()>;
    static constexpr bool late = !std::is_same_v<decltype(&HookProbe::LateUpdate), void (Component::*)()>;
    using TriggerHook = void (Component::*)(Collider&);
    static constexpr bool enter = !std::is_same_v<decltype(&HookProbe::OnTriggerEnter), TriggerHook>;
    static constexpr bool stay = !std::is_same_v<decltype(&HookProbe::OnTriggerStay), TriggerHook>;
    static constexpr bool exit = !std::is_same_v<decltype(&HookProbe::OnTriggerExit), TriggerHook>;
};

template <class T>
uint32_t DetectHooks() {
    using Probe = HookProbe<T>;
    return (Probe::fixed ? kHookFixedUpdate : 0u) | (Probe::update ? kHookUpdate : 0u) |
           (Probe::late ? kHookLateUpdate : 0u) | (Probe::enter ? kHookTriggerEnter : 0u) |
           (Probe::stay ? kHookTriggerStay : 0u) | (Probe::exit ? kHookTriggerExit : 0u);
}

}  // namespace detail
}  // namespace engine
