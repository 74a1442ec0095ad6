// Achievements and leaderboards (foundation/ports/social.h). Stand-in until the services work
// lands: the battle's reports are accepted and nothing is sent or shown.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/ports/social.h"

namespace game {

class SocialManager : public engine::Behaviour, public Social {
public:
    // Creates its persistent object on first use, without looking for one in the scene.
    static SocialManager* Instance() {
        if (SocialManager* cached = _instance.get()) return cached;
        engine::GameObject* holder = engine::GameObject::Create("SocialManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<SocialManager>();
        return _instance.get();
    }

private:
    static inline engine::Ptr<SocialManager> _instance;
};

}  // namespace game
