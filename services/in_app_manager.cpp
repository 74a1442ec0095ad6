#include "services/in_app_manager.h"

#include "engine/core/game_object.h"

namespace game {

InAppManager* InAppManager::Instance() {
    if (InAppManager* cached = _instance.get()) return cached;
    if (InAppManager* placed = engine::FindObjectOfType<InAppManager>()) return (_instance = placed).get();
    _instance = engine::GameObject::Create("InAppManager")->AddComponent<InAppManager>();
    return _instance.get();
}

// A report that arrives while a scene changes must still find the store.
void InAppManager::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

}  // namespace game
