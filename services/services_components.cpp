/*
 * Ties the service component types to text names in the engine's registry, after foundation has
 * done the same for its own. One call to the function below covers both layers, so a caller that
 * uses it needs no separate foundation call.
 */
#include "services/services_components.h"

#include "engine/core/type_info.h"
#include "foundation/foundation_components.h"
#include "services/ad_mob_mediation_manager.h"
#include "services/cloud_save_manager.h"
#include "services/cross_main_banner_controller.h"
#include "services/extra_sdk_manager.h"
#include "services/facebook_manager.h"
#include "services/gdpr_controller.h"
#include "services/in_app_manager.h"
#include "services/login_manager.h"
#include "services/more_game_container.h"
#include "services/more_game_manager.h"
#include "services/social_manager.h"
#include "services/ump_manager.h"

namespace game {

void RegisterServicesComponents() {
    // Foundation goes first, so its components are already registered when the service components
    // follow.
    RegisterFoundationComponents();
    engine::RegisterComponent<AdMobMediationManager>("AdMobMediationManager");
    engine::RegisterComponent<CloudSaveManager>("CloudSaveManager");
    engine::RegisterComponent<ExtraSDKManager>("ExtraSDKManager");
    engine::RegisterComponent<FacebookManager>("FacebookManager");
    engine::RegisterComponent<GDPRController>("GDPRController");
    engine::RegisterComponent<InAppManager>("InAppManager");
    engine::RegisterComponent<LoginManager>("LoginManager");
    engine::RegisterComponent<CrossMainBannerController>("CrossMainBannerController");
    engine::RegisterComponent<MoreGameContainer>("MoreGameContainer");
    // No include carries this type's name; it comes in with the other headers above. As in the
    // other rows, the text repeats the type's name exactly.
    engine::RegisterComponent<MoreGameItemContainer>("MoreGameItemContainer");
    engine::RegisterComponent<MoreGameManager>("MoreGameManager");
    engine::RegisterComponent<SocialManager>("SocialManager");
    engine::RegisterComponent<UmpManager>("UmpManager");
}

}  // namespace game
