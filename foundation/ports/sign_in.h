// Game-services sign-in. LoginManager (services/) implements it; app/ installs it. By default the
// player is signed in, and a check ends at once with that answer.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "foundation/ports/port.h"

namespace game {

class SignIn {
public:
    virtual ~SignIn() = default;

    // The automatic attempt at start-up, without an answer.
    virtual void Initialize() {}
    virtual bool IsSignedIn() { return true; }
    // Signs in if needed, then hides `loading` and calls `method` on `listener` once signed in.
    virtual void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                            bool isManually) {
        (void)isManually;
        if (loading) loading->SetActive(false);
        if (listener && !method.empty()) listener->SendMessage(method);
    }
    // Signs out, then hides `loading` and calls `method` on `listener`.
    virtual void LogOut(engine::GameObject* loading, engine::GameObject* listener, std::string method) {
        if (loading) loading->SetActive(false);
        if (listener && !method.empty()) listener->SendMessage(method);
    }
};

}  // namespace game
