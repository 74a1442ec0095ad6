#include "lobby/lobby_direct_start.h"

#include <memory>

#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/service_hub.h"
#include "foundation/text/local_string_database.h"

namespace game {

void LobbyDirectStart::BootIfNeeded(bool withVersus) {
    if (Prefs::init) return;
    ServiceHub& services = ServiceHub::Get();
    Prefs::Initialize();
    services.InitializeLogin();
    LocalStringDatabase::Initialize(Common::GetSystemLanguage());
    GameDataBase::GetInstance().LoadData();
    SoundManager* sound = SoundManager::Instance();
    sound->InitializeBGM();
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_mainlobby);
    Common::mainUserInfo = std::make_shared<UserInfo>();
    Common::mainUserInfo->LoadData();
    services.InitializeAds();
    if (!withVersus) return;
    services.InitializeNetwork();
    services.InitializeMultiAI();
}

}  // namespace game
