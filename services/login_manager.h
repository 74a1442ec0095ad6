// Game-services sign-in (foundation/ports/sign_in.h). Stand-in until the services work lands: the
// player counts as signed in, so every check ends at once with its answer.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/sign_in.h"

namespace game {

class LoginManager : public engine::Behaviour, public SignIn {
public:
    static LoginManager* Instance() {
        if (LoginManager* cached = _instance.get()) return cached;
        if (LoginManager* placed = engine::FindObjectOfType<LoginManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("LoginManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<LoginManager>();
        return _instance.get();
    }

    engine::Ptr<engine::GameObject> loadingObject;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    bool isGameServicesSignProceeding = false;

    // The automatic attempt at start-up, without an answer.
    void Initialize() override {
        isGameServicesSignProceeding = false;
        LoginCheck(nullptr, nullptr, "", false);
    }

    void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& funcName,
                    bool isManually) override {
        (void)isManually;
        loadingObject = loading;
        eventListenerObject = listener;
        listenerFuncName = funcName;
        EndLoginWork();
    }

private:
    // The answer carries this manager's object, for the listener to ask about the sign-in.
    void EndLoginWork() {
        if (engine::GameObject* loading = loadingObject.get()) loading->SetActive(false);
        if (engine::GameObject* listener = eventListenerObject.get(); listener && !listenerFuncName.empty())
            listener->SendMessage(listenerFuncName, engine::Value(&gameObject()));
        loadingObject.Reset();
        eventListenerObject.Reset();
        listenerFuncName.clear();
    }

    static inline engine::Ptr<LoginManager> _instance;
};

}  // namespace game
