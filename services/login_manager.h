// Game-services sign-in (foundation/ports/sign_in.h): the automatic attempt at start-up, and on a screen's behalf a check that
// signs the player in before the screen goes on. The screen passes a loading object to show
// meanwhile and the method to run on its listener when the attempt is over; that method tests the
// sign-in itself. One piece of work is held at a time: a new request replaces the one stored.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/sign_in.h"

namespace game {

class LoginManager : public engine::Behaviour, public SignIn {
public:
    static LoginManager* Instance();

    engine::Ptr<engine::GameObject> loadingObject;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    bool isGameServicesSignProceeding = false;

    // Listens to the services' sign-in reports, then tries to sign in without asking the player.
    void Initialize() override;
    void LoginCheck(engine::GameObject* loadingObject, engine::GameObject* eventListenerObject,
                    const std::string& listenerFuncName, bool isManually) override;
    // No sign-out is asked of the services: online the listener gets the sign-in failure dialog,
    // then its answer, and the player stays signed in.
    void LogOut(engine::GameObject* loadingObject, engine::GameObject* eventListenerObject,
                std::string listenerFuncName) override;

    bool IsSignedIn() override;

    static void Describe(engine::TypeInfo<LoginManager>& t);

protected:
    void Awake() override;

private:
    void Subscribe();
    void Store(engine::GameObject* loading, engine::GameObject* listener, std::string funcName);
    void OnPlayerConnected();
    void OnPlayerDisconnected();
    void EndLoginWork();

    static inline engine::Ptr<LoginManager> _instance;
};

}  // namespace game
