// App-wide state that outlives scene loads (play mode, UI language, the lobby tab to reopen, the
// survivor-card totals a battle uses, ...) and the two application-level transitions: restarting
// from the start-up scene and ending the process.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "foundation/startup/selected_lobby_type.h"
#include "foundation/text/language_type.h"

namespace game {

ENGINE_ENUM(GamePlayMode, Single, Multi, Mini, Infiniti, Size)

constexpr std::string_view EnumTypeName(GamePlayMode) { return "GamePlayMode"; }

class GameManager : public engine::Behaviour {
public:
    static constexpr const char* kStartupScene = "Intro";
    static constexpr float kRestartDelaySeconds = 1.0f;

    // The GameManager of the loaded scenes, or a new one on an object of its own that outlives
    // scene loads.
    static GameManager* Instance();

    LanguageType deviceLanguage = LanguageType::English;
    LanguageType defalutLanguage = LanguageType::English;
    GamePlayMode gamePlayMode = GamePlayMode::Single;
    std::string crossPromotionBannerImage_url;
    std::string crossPromotionBannerLink_url;
    bool crossPromotionBannerShowed = false;
    engine::Ptr<engine::Texture2D> crossPromotionBannerImage;
    bool isFirstShowMoreGame = false;
    double systemTime = 0;
    bool isPurchasing = false;
    int multiWinPrice = 0;
    int multiStartNeedPrice = 0;
    float aiWatingTime = 15;
    int totalAutoRemainTime = 0;
    float totalSurvivorsShortPer = 0;
    float totalSurvivorsLongPer = 0;
    float totalSurvivorsMinusTimeShort = 0;
    float totalSurvivorsMinusTimeLong = 0;
    float totalSurvivorsRewardPer = 0;
    int gameEquipGunIndex = 0;
    SelectedLobbyType jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
    bool isGetInfinitiMagazine = false;
    float infinitiMagazineCurrentTime = 0;
    int totalInGameTNTBuyPrice = 0;

    // Shows the lobby's loading overlay and, after a second, empties the game data and loads the
    // start-up scene again in the language now set.
    void GameRestart();
    engine::Co GoGameRestart();
    // The five survivor totals from the equipped cards of the local profile.
    void SetTotalUserCurrentSurvivorsData();
    // Ends the application at once, saving the preferences.
    [[noreturn]] void KillProcess();

    // What a battle takes from the lobby, readable by name (playtests).
    static void Describe(engine::TypeInfo<GameManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ptr<GameManager> _instance;
};

}  // namespace game
