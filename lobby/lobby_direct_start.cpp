/*
 * Brings up settings, sign-in, texts, tables, music, profile and videos in a fixed order, then the
 * versus services on request.
 */
#include "lobby/lobby_direct_start.h"

#include <memory>

#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/text/local_string_database.h"

namespace game {

void LobbyDirectStart::BootIfNeeded(bool withVersus) {
    // The settings store's own flag marks a finished start, so a second call returns here without
    // replacing the loaded profile.
    if (Prefs::init) return;
    Prefs::Initialize();
    Port<SignIn>::Get().Initialize();
    LocalStringDatabase::Initialize(Common::GetSystemLanguage());
    GameDataBase::GetInstance().LoadData();
    SoundManager* sound = SoundManager::Instance();
    sound->InitializeBGM();
    // Music that is already playing is left to run on.
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_mainlobby);
    Common::mainUserInfo = std::make_shared<UserInfo>();
    Common::mainUserInfo->LoadData();
    Port<RewardedVideos>::Get().Initialize();
    if (!withVersus) return;
    Port<VersusRoom>::Get().Init();
    Port<VersusAiRival>::Get().Initialize();
}

}  // namespace game
