#include "services/extra_sdk_manager.h"

#include "engine/core/game_object.h"

namespace game {

ExtraSDKManager* ExtraSDKManager::Instance() {
    if (ExtraSDKManager* cached = _instance.get()) return cached;
    if (ExtraSDKManager* placed = engine::FindObjectOfType<ExtraSDKManager>()) return (_instance = placed).get();
    engine::GameObject* holder = engine::GameObject::Create("ExtraSDKManager");
    engine::DontDestroyOnLoad(holder);
    _instance = holder->AddComponent<ExtraSDKManager>();
    return _instance.get();
}

}  // namespace game
