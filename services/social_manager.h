// Achievements and leaderboards. Stand-in until the services work lands: the battle's reports are
// accepted and nothing is sent.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/startup/game_manager.h"

namespace game {

class SocialManager : public engine::Behaviour {
public:
    // Creates its persistent object on first use, without looking for one in the scene.
    static SocialManager* Instance() {
        if (SocialManager* cached = _instance.get()) return cached;
        engine::GameObject* holder = engine::GameObject::Create("SocialManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<SocialManager>();
        return _instance.get();
    }

    void UpdateLeaderBoard(GamePlayMode gamePlayMode) { (void)gamePlayMode; }
    void UpdateAchievementDatas() {}

private:
    static inline engine::Ptr<SocialManager> _instance;
};

}  // namespace game
