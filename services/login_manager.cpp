/*
 * Asks the game services to sign the player in and passes the outcome to one waiting screen.
 * LoginCheck stores the screen's objects and starts the attempt; the service's report comes back
 * through the listener set in Subscribe, reaches OnPlayerConnected or OnPlayerDisconnected, and
 * ends in EndLoginWork, which hides the loading object and messages the listener. When no attempt
 * is needed or possible, EndLoginWork is called directly.
 */
#include "services/login_manager.h"

#include "engine/core/game_object.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"
#include "services/cloud_save_manager.h"

namespace game {

LoginManager* LoginManager::Instance() { return PersistentInstance(_instance, "LoginManager"); }

bool LoginManager::IsSignedIn() { return platform::Current().GameServices().IsAuthenticated(); }

void LoginManager::Awake() { Subscribe(); }

void LoginManager::Initialize() {
    Store(nullptr, nullptr, "");
    isGameServicesSignProceeding = false;
    Subscribe();
    LoginCheck(nullptr, nullptr, "", false);
}

// Subscribed as soon as the manager exists too, so a check asked before Initialize still ends.
void LoginManager::Subscribe() {
    // The callbacks hold this pointer and test it rather than capturing this, so a report that
    // comes after the manager is gone does nothing.
    engine::Ptr<LoginManager> self = this;
    platform::SignInListener listener;
    listener.succeeded = [self] {
        if (LoginManager* manager = self.get()) manager->OnPlayerConnected();
    };
    listener.failed = [self](const std::string&) {
        if (LoginManager* manager = self.get()) manager->OnPlayerDisconnected();
    };
    platform::Current().GameServices().SetSignInListener(std::move(listener));
}

void LoginManager::Store(engine::GameObject* loading, engine::GameObject* listener, std::string funcName) {
    loadingObject = loading;
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
}

void LoginManager::LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& funcName,
                              bool isManually) {
    Store(loading, listener, funcName);
    // Offline or already signed in, no request goes out and no report would follow, so the answer
    // is given here. The listener's method can therefore run before LoginCheck returns.
    if (!platform::Current().Network().IsReachable() || IsSignedIn()) {
        EndLoginWork();
        return;
    }
    if (loading) loading->SetActive(true);
    isGameServicesSignProceeding = true;
    platform::Current().GameServices().Authenticate(isManually ? platform::SignInKind::UserStarted
                                                               : platform::SignInKind::Automatic);
}

void LoginManager::LogOut(engine::GameObject* loading, engine::GameObject* listener, std::string funcName) {
    Store(loading, listener, std::move(funcName));
    if (!platform::Current().Network().IsReachable()) {
        EndLoginWork();
        return;
    }
    isGameServicesSignProceeding = true;
    // With the flag just set, this takes the same path as a failed sign-in: dialog first, then the
    // answer.
    OnPlayerDisconnected();
}

void LoginManager::OnPlayerConnected() {
    CloudSaveManager::Instance();
    EndLoginWork();
}

void LoginManager::OnPlayerDisconnected() {
    // The dialog needs a waiting listener. The attempt made by Initialize has none, so its failure
    // stays silent.
    if (isGameServicesSignProceeding && eventListenerObject && !listenerFuncName.empty())
        PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                      StringDatabase::GetString("SYSTEM_MSG_GooglePlayUnableConnect"), PopupType::MB_OK,
                                      nullptr, "", "", "", false, "");
    EndLoginWork();
}

void LoginManager::EndLoginWork() {
    // The work is taken out before the answer: an answer that asks again stores a new one.
    engine::GameObject* loading = loadingObject.get();
    engine::GameObject* listener = eventListenerObject.get();
    const std::string funcName = std::move(listenerFuncName);
    Store(nullptr, nullptr, "");
    if (loading) loading->SetActive(false);
    if (listener && !funcName.empty()) listener->SendMessage(funcName, engine::Value(&gameObject()));
}

void LoginManager::Describe(engine::TypeInfo<LoginManager>& t) {
    t.Field("isGameServicesSignProceeding", &LoginManager::isGameServicesSignProceeding);
}


}  // namespace game
