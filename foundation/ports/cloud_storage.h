// Saving the profile to the cloud. The services work's cloud-save manager implements it; until
// app/ installs one, a save ends at once and calls its listener.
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
};

}  // namespace game
