// The versus mode's AI opponent. Stand-in until the versus work lands: its state is reset and it
// does nothing else.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class MultiAIManager : public engine::Behaviour {
public:
    static MultiAIManager* Instance() {
        if (MultiAIManager* cached = _instance.get()) return cached;
        if (MultiAIManager* placed = engine::FindObjectOfType<MultiAIManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("MultiAIManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<MultiAIManager>();
        return _instance.get();
    }

    bool isMultiAIStart = false;
    int multiAIWaitingTime = 30;
    bool isAiShotShort = false;
    float aiBossShotTime = 0;

    void Initialize() {
        isMultiAIStart = false;
        isAiShotShort = false;
        aiBossShotTime = 0;
    }

    void Reset() {
        isAiShotShort = false;
        aiBossShotTime = 0;
    }

    // No versus match starts yet, so the AI opponent never shoots.
    void AIBossShot() {}

private:
    static inline engine::Ptr<MultiAIManager> _instance;
};

}  // namespace game
