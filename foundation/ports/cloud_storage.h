// Saving the profile to the cloud and loading it back. CloudSaveManager (services/) implements it;
// app/ installs it. By default a save or a load ends at once and calls its listener.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "foundation/ports/port.h"

namespace game {

class CloudStorage {
public:
    virtual ~CloudStorage() = default;

    // Saves the profile, shows its own result and then calls `method` on `listener`.
    virtual void CloudSave(engine::GameObject* listener, const std::string& method, bool isPurchase) {
        (void)isPurchase;
        if (listener && !method.empty()) listener->SendMessage(method);
    }
    // Replaces the profile by the cloud's copy (a loaded profile restarts the game), shows its own
    // result and then calls `method` on `listener`.
    virtual void CloudLoad(engine::GameObject* listener, std::string method) {
        if (listener && !method.empty()) listener->SendMessage(method);
    }
};

}  // namespace game
