// The versus room layer (foundation/ports/versus_room.h). Stand-in until the versus work lands: no
// room ever connects, and Init clears the seats.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/ports/versus_room.h"

namespace game {

class NetworkManager : public engine::Behaviour, public VersusRoom {
public:
    static NetworkManager* Instance() {
        if (NetworkManager* cached = _instance.get()) return cached;
        if (NetworkManager* placed = engine::FindObjectOfType<NetworkManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("NetworkManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<NetworkManager>();
        return _instance.get();
    }

private:
    static inline engine::Ptr<NetworkManager> _instance;
};

}  // namespace game
