/*
 * Connects each port interface to the object that serves it. Ten ports get a function that looks
 * up a manager's single instance, and the waiting room gets an object of its own. A hook on the
 * game data also starts SocialManager once the social tables are loaded, so InstallPorts has to
 * run before those tables are read.
 */
#include "app/ports.h"

#include "foundation/data/game_data_base.h"
#include "foundation/ports/ad_consent.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/cloud_storage.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/social.h"
#include "foundation/ports/store.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_waiting_room.h"
#include "services/ad_mob_mediation_manager.h"
#include "services/cloud_save_manager.h"
#include "services/facebook_manager.h"
#include "services/in_app_manager.h"
#include "services/login_manager.h"
#include "services/more_game_manager.h"
#include "services/social_manager.h"
#include "services/ump_manager.h"
#include "versus/lobby_waiting_room.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"

namespace app {

namespace {

// The port answers through the manager, made on first use as the game's managers are.
template <class Interface, class Manager>
void InstallManager() {
    // The return type is spelled out so that the manager is returned as a reference to its
    // interface; a deduced type would be the manager by value. This also makes the compiler check
    // that Manager converts to Interface.
    game::Port<Interface>::Install([]() -> Interface& { return *Manager::Instance(); });
}

}  // namespace

void InstallPorts() {
    InstallManager<game::AdConsent, game::UmpManager>();
    InstallManager<game::AnalyticsEvents, game::FacebookManager>();
    InstallManager<game::CloudStorage, game::CloudSaveManager>();
    InstallManager<game::MoreGames, game::MoreGameManager>();
    InstallManager<game::RewardedVideos, game::AdMobMediationManager>();
    InstallManager<game::SignIn, game::LoginManager>();
    InstallManager<game::Store, game::InAppManager>();
    InstallManager<game::Social, game::SocialManager>();
    InstallManager<game::VersusAiRival, game::MultiAIManager>();
    InstallManager<game::VersusRoom, game::NetworkManager>();
    // The achievement rules and leaderboard ids are built as soon as their tables are read.
    game::GameDataBase::onSocialTablesLoaded = [] { game::SocialManager::Instance()->Initialize(); };
    // Unlike the managers, this object is made right away and its ownership passes to the port.
    game::Port<game::VersusWaitingRoom>::Install(std::make_unique<game::LobbyWaitingRoom>());
}

}  // namespace app
