/*
 * Passes the class's static pointer and object name to PersistentInstance for the shared instance.
 */
#include "services/extra_sdk_manager.h"

#include "engine/core/game_object.h"
#include "foundation/util/persistent_instance.h"

namespace game {

ExtraSDKManager* ExtraSDKManager::Instance() { return PersistentInstance(_instance, "ExtraSDKManager"); }

}  // namespace game
