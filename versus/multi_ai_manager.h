// The versus mode's AI opponent (foundation/ports/versus_ai_rival.h). Stand-in until the versus
// work lands: its state is reset and it does nothing else.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/ports/versus_ai_rival.h"

namespace game {

class MultiAIManager : public engine::Behaviour, public VersusAiRival {
public:
    static MultiAIManager* Instance() {
        if (MultiAIManager* cached = _instance.get()) return cached;
        if (MultiAIManager* placed = engine::FindObjectOfType<MultiAIManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("MultiAIManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<MultiAIManager>();
        return _instance.get();
    }

private:
    static inline engine::Ptr<MultiAIManager> _instance;
};

}  // namespace game
