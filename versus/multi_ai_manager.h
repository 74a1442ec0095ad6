// The versus mode's AI opponent: the rival's name, avatar and country when the waiting room seats
// it, and during the match its shots at the boss (on the battle's cadence) and its own HP losses.
// While isMultiAIStart is set the rival of the match is this AI: the room layer sends and receives
// nothing, and the battle ends the match locally.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "foundation/ports/versus_ai_rival.h"

namespace game {

class MultiAIManager : public engine::Behaviour, public VersusAiRival {
public:
    static MultiAIManager* Instance();

    std::vector<std::string> aiPlayerNames;
    std::array<std::string, 2> aiPlayerCountryCodes{"UN", "US"};

    MultiAIManager();

    void Initialize() override;
    void Reset() override;

    // A name drawn uniformly from aiPlayerNames.
    std::string GetAIPlaterName();
    // The same draw, drawn again while it equals `taken` (the local player's name), so that the
    // two seats never share a name and the match rows keyed by name stay apart.
    std::string GetAIPlaterNameOtherThan(const std::string& taken);
    std::string GetAIPlaterCountryCode();
    // One of the ten AI avatars; null when that texture is missing.
    engine::Texture2D* GetAIPlaterIcon();

    // One shot at the boss: a sniper head shot one time in 11, else a rifle body shot, which the
    // stage controller lands or misses; then, hit or miss, one chance in 31 to lose 1 to 10 HP.
    void AIBossShot() override;

private:
    void LoseHp();

    static inline engine::Ptr<MultiAIManager> _instance;
};

}  // namespace game
