// The one instance of a manager that lives across scenes.
#pragma once

#include "engine/core/game_object.h"

namespace game {

// The cached instance, else one placed in a loaded scene, else a new object of its own, named
// `name`, that survives scene loads; `onCreate` runs on a new one only.
template <typename Manager, typename OnCreate>
Manager* PersistentInstance(engine::Ptr<Manager>& instance, const char* name, OnCreate onCreate) {
    if (Manager* cached = instance.get()) return cached;
    if (Manager* placed = engine::FindObjectOfType<Manager>()) return (instance = placed).get();
    engine::GameObject* holder = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(holder);
    instance = holder->AddComponent<Manager>();
    onCreate(*instance);
    return instance.get();
}

template <typename Manager>
Manager* PersistentInstance(engine::Ptr<Manager>& instance, const char* name) {
    return PersistentInstance(instance, name, [](Manager&) {});
}

}  // namespace game
