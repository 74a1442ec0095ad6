/*
 * Draws the AI opponent's identity and plays its side of the match by chance. The waiting room
 * calls Reset and then takes a name, country and icon. During the match AIBossShot rolls one shot,
 * hands it to the stage controller and lets LoseHp lower the HP kept in Common::rivalUserInfo[0].
 * That profile has to exist before the first shot; the waiting room creates it when it seats the
 * AI.
 */
#include "versus/multi_ai_manager.h"

#include <cmath>

#include "battle/in_game_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_move_controller.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/util/persistent_instance.h"
#include "versus/multi_top_view_container.h"
#include "versus/network_manager.h"

namespace game {

namespace {

// Sixty common given names; "Alex" and "Sam" are in it twice, so 58 are distinct.
const std::vector<std::string>& AiPlayerNames() {
    static const std::vector<std::string> names = {
        "Alex",   "Ben",    "Chloe",  "Daniel", "Emma",   "Felix",  "Grace",  "Hugo",   "Isla",   "Jack",
        "Kate",   "Leo",    "Mia",    "Noah",   "Olivia", "Paul",   "Quinn",  "Ruby",   "Sam",    "Tom",
        "Uma",    "Victor", "Willow", "Xavier", "Yara",   "Zoe",    "Adam",   "Bella",  "Carlos", "Diana",
        "Ethan",  "Fiona",  "George", "Hannah", "Ivan",   "Julia",  "Kevin",  "Laura",  "Marco",  "Nina",
        "Oscar",  "Petra",  "Rafael", "Sofia",  "Theo",   "Vera",   "Walter", "Yusuf",  "Aria",   "Bruno",
        "Clara",  "Dylan",  "Elena",  "Finn",   "Gabriel", "Helena", "Igor",  "Jonas",  "Alex",   "Sam"};
    return names;
}

// The counts and kHpLossEnd are exclusive upper bounds: ten icons means icon_0 to icon_9.
constexpr int kIconCount = 10;
constexpr int kWeaponRolls = 11;      // 0 is the sniper head shot
constexpr int kHpLossRolls = 31;      // 0 costs HP
constexpr int kHpLossMin = 1, kHpLossEnd = 11;

}  // namespace

MultiAIManager::MultiAIManager() : aiPlayerNames(AiPlayerNames()) {}

MultiAIManager* MultiAIManager::Instance() { return PersistentInstance(_instance, "MultiAIManager"); }

// Also drops the AI flag, so whoever seats the AI has to set it after this call.
void MultiAIManager::Initialize() {
    isMultiAIStart = false;
    isAiShotShort = false;
    aiBossShotTime = 0;
}

void MultiAIManager::Reset() { Initialize(); }

std::string MultiAIManager::GetAIPlaterName() {
    // An empty list has no valid index to draw.
    if (aiPlayerNames.empty()) return {};
    return aiPlayerNames[random().Range(0, static_cast<int>(aiPlayerNames.size()))];
}

std::string MultiAIManager::GetAIPlaterNameOtherThan(const std::string& taken) {
    bool another = false;
    // Checks first that a different name exists, as the redraw below could not end otherwise. With
    // only "Alex" in the list and "Alex" taken, "Alex" is returned.
    for (const std::string& name : aiPlayerNames) another = another || name != taken;
    std::string name = GetAIPlaterName();
    while (another && name == taken) name = GetAIPlaterName();
    return name;
}

std::string MultiAIManager::GetAIPlaterCountryCode() {
    return aiPlayerCountryCodes[random().Range(0, static_cast<int>(aiPlayerCountryCodes.size()))];
}

engine::Texture2D* MultiAIManager::GetAIPlaterIcon() {
    const int n = random().Range(0, kIconCount);
    return Common::ResourceLoad<engine::Texture2D>("Graphics/Texture/GooglePlayerIcon/icon_" + std::to_string(n));
}

void MultiAIManager::AIBossShot() {
    InGameController* hub = Common::InGameController();
    StageController* stage = hub ? hub->stageController.get() : nullptr;
    if (!stage) return;
    const GameDataBase& data = GameDataBase::GetInstance();
    const bool isHeadShot = random().Range(0, kWeaponRolls) == 0;
    const int damage = isHeadShot ? random().Range(data.multi_AI_SRMinDamage, data.multi_AI_SRMaxDamage)
                                  : random().Range(data.multi_AI_ARMinDamage, data.multi_AI_ARMaxDamage);
    const ZombieMoveController* boss = stage->bossZombieContainer.get();
    // Worked out as if the shot hits, and not clamped: 50 HP and 80 damage give -30. A missing
    // boss counts as 0 HP.
    const int bossHp = (boss ? static_cast<int>(boss->hp) : 0) - damage;
    stage->BossShoot(true, damage, bossHp, false, isHeadShot);
    LoseHp();
}

void MultiAIManager::LoseHp() {
    if (random().Range(0, kHpLossRolls) != 0) return;
    const int loss = random().Range(kHpLossMin, kHpLossEnd);
    UserInfo& ai = *Common::rivalUserInfo[0];
    ai.currentHP -= loss;
    NetworkManager* room = NetworkManager::Instance();
    // Index 1 is the AI's seat, because index 0 belongs to the local player, while its rival slot
    // is 0.
    if (ai.currentHP <= 0) room->isPlayerEndGame[1] = true;
    InGameController* hub = Common::InGameController();
    // The profile is already updated here, so without a view only the display is skipped.
    if (hub && hub->multiTopViewContainer)
        hub->multiTopViewContainer->UpdatePlayerHP(room->rivalPlayerID[0], loss, ai.currentHP);
}

}  // namespace game
