/*
 * Moves the profile to and from one cloud saved game as a chain of delayed steps. CloudSave or
 * CloudLoad notes who wants the answer, signs the player in if needed and starts a coroutine; that
 * opens the saved game through OpenSaveData, whose callback commits the bytes or reads them.
 * Success and failure both end in OnEventListener, which uses up the stored listener and the quiet
 * flag. These fields hold one request at a time, so a request begun while another is under way
 * replaces its listener.
 */
#include "services/cloud_save_manager.h"

#include "engine/core/game_object.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"
#include "services/cloud_save_content.h"
#include "services/login_manager.h"

namespace game {

namespace {
bool Online() { return platform::Current().Network().IsReachable(); }
platform::SavedGames& SavedGames() { return platform::Current().GameServices().SavedGame(); }
}  // namespace

CloudSaveManager* CloudSaveManager::Instance() { return PersistentInstance(_instance, "CloudSaveManager"); }

void CloudSaveManager::Store(engine::GameObject* listener, std::string funcName) {
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
}

// The quiet flag is set before the first check because a failed check already answers through
// OnEventListener, which reads it. An offline device or a missing profile ends the save here,
// before any sign-in.
void CloudSaveManager::CloudSave(engine::GameObject* listener, const std::string& funcName, bool quiet) {
    Store(listener, funcName);
    isPurchase = quiet;
    if (!Online() || !Common::mainUserInfo) {
        OnEventListener("UI_CloudGameSaveTitle", "UI_CloudGameSavedFailedDesc");
        return;
    }
    // The bytes are fixed now, ahead of the sign-in and the wait. Changes the player makes to the
    // profile during those seconds are not part of this upload.
    saveDataByte = CloudSaveContent::FromProfile(*Common::mainUserInfo);
    if (LoginManager::Instance()->IsSignedIn()) StartCoroutine(SaveSequence());
    else LoginManager::Instance()->LoginCheck(nullptr, &gameObject(), "LoginAndSaveFromCloud", true);
}

void CloudSaveManager::CloudLoad(engine::GameObject* listener, std::string funcName) {
    Store(listener, std::move(funcName));
    if (!Online()) {
        OnEventListener("UI_CloudGameLoadTitle", "UI_CloudGameLoadFailedDesc");
        return;
    }
    if (LoginManager::Instance()->IsSignedIn()) StartCoroutine(LoadSequence());
    else LoginManager::Instance()->LoginCheck(nullptr, &gameObject(), "LoginAndLoadFromCloud", true);
}

// Reached by its name, which CloudSave hands to LoginCheck. It receives no result, so SaveSequence
// has to find out for itself whether the sign-in worked.
void CloudSaveManager::LoginAndSaveFromCloud() { StartCoroutine(SaveSequence()); }

void CloudSaveManager::LoginAndLoadFromCloud() { StartCoroutine(LoadSequence()); }

engine::Co CloudSaveManager::SaveSequence() {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (!LoginManager::Instance()->IsSignedIn()) {
        OnEventListener("UI_CloudGameSaveTitle", "UI_CloudGameSavedFailedDesc");
        co_return;
    }
    OpenSaveData("UI_CloudGameSaveFailed", "UI_CloudGameSavedFailedDesc",
                 [](CloudSaveManager& manager, const platform::SavedGameMetadata& game) {
        // The commit answers later, when this manager may be gone. The callback therefore keeps an
        // engine::Ptr and tests it instead of holding the reference it was given.
        engine::Ptr<CloudSaveManager> self = &manager;
        SavedGames().CommitUpdate(game, manager.saveDataByte,
                                  [self](platform::SavedGameStatus written, const platform::SavedGameMetadata&) {
                                      CloudSaveManager* saver = self.get();
                                      if (!saver) return;
                                      if (written != platform::SavedGameStatus::Success) {
                                          saver->OnEventListener("UI_CloudGameSaveFailed", "UI_CloudGameSavedFailedDesc");
                                          return;
                                      }
                                      // Stored before the answer, so that the window it reaches shows this save.
                                      if (Common::mainUserInfo) {
                                          // Only a successful commit moves the save time. The
                                          // uploaded bytes were made before this point, so they
                                          // cannot contain the new time; only the profile on the
                                          // device gets it.
                                          Common::mainUserInfo->SetSaveDateTime(Common::NowTime());
                                          Common::mainUserInfo->SaveData();
                                      }
                                      saver->OnEventListener("UI_CloudGameSaveComplete", "UI_CloudGameSaved");
                                  });
    });
}

// Follows the same steps as SaveSequence but touches no local data until ReadAnswer has the
// content, so a failed sign-in, open or read leaves the profile alone.
engine::Co CloudSaveManager::LoadSequence() {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (!LoginManager::Instance()->IsSignedIn()) {
        OnEventListener("UI_CloudGameLoadTitle", "UI_CloudGameLoadFailedDesc");
        co_return;
    }
    OpenSaveData("UI_CloudGameLoadFailed", "UI_CloudGameLoadFailedDesc",
                 [](CloudSaveManager& manager, const platform::SavedGameMetadata& game) {
        engine::Ptr<CloudSaveManager> self = &manager;
        SavedGames().ReadBinaryData(game, [self](platform::SavedGameStatus read, const platform::Bytes& content) {
            if (CloudSaveManager* loader = self.get())
                loader->ReadAnswer(read == platform::SavedGameStatus::Success, content);
        });
    });
}

// The titles are kept as bare pointers until the service answers, so callers must pass text that
// lives that long, such as string literals. `opened` is moved into the callback because the
// calling coroutine may have finished by then. It runs only after a successful open and with a
// manager that still exists.
void CloudSaveManager::OpenSaveData(const char* failedTitle, const char* failedDesc, Opened opened) {
    engine::Ptr<CloudSaveManager> self = this;
    SavedGames().OpenWithAutomaticConflictResolution(
        saveData, [self, failedTitle, failedDesc, opened = std::move(opened)](
                      platform::SavedGameStatus status, const platform::SavedGameMetadata& game) {
            CloudSaveManager* manager = self.get();
            if (!manager) return;
            if (status != platform::SavedGameStatus::Success) {
                manager->OnEventListener(failedTitle, failedDesc);
                return;
            }
            opened(*manager, game);
        });
}

// Empty content fails the load even when the read itself succeeded, so a saved game with nothing
// in it cannot replace the profile.
void CloudSaveManager::ReadAnswer(bool read, const platform::Bytes& content) {
    if (!read || content.empty()) {
        OnEventListener("UI_CloudGameLoadFailed", "UI_CloudGameLoadFailedDesc");
        return;
    }
    if (!Adopt(CloudSaveContent::ToProfile(content))) {
        OnEventListener("UI_CloudGameLoadFailed", "UI_CloudGameLoadFailedDesc");
        return;
    }
    // Must be set before the answer: OnEventListener reads it to choose the dialog's confirm
    // method, and without it the confirm would not restart the game.
    dataLoad = true;
    OnEventListener("UI_CloudGameLoadComplete", "UI_CloudGameLoadCompleteDesc");
}

// The error is tested before anything is assigned, which is what keeps the old profile on refusal.
// ReadAnswer and SaveLoadDataByByte both come through here.
bool CloudSaveManager::Adopt(platform::Result<std::unique_ptr<UserInfo>> loaded) {
    if (!loaded) {
        Debug::LogError("The cloud saved game \"" + saveData + "\" is not a profile (" + loaded.error +
                        "); the profile on this device is kept.");
        return false;
    }
    // Code that still holds the earlier shared pointer keeps the old profile object. The new one
    // is fitted to the tables before it is saved, so the fitted form is what reaches the device.
    Common::mainUserInfo = std::shared_ptr<UserInfo>(std::move(*loaded.value));
    Common::mainUserInfo->FitToTables();
    Common::mainUserInfo->SaveData();
    return true;
}

// Gives the serializer's raw bytes, not the text form that CloudSave uploads, so they belong with
// SaveLoadDataByByte and not with ToProfile. Without a profile the result is empty.
platform::Bytes CloudSaveManager::CreateSaveDataToByte() const {
    return Common::mainUserInfo ? Serializer::ObjectToByteArraySerialize(*Common::mainUserInfo) : platform::Bytes{};
}

// Adopts the profile without a dialog, a listener or a restart; the caller learns the outcome only
// from the returned value.
bool CloudSaveManager::SaveLoadDataByByte(std::span<const std::uint8_t> bytes) {
    return Adopt(CloudSaveContent::FromSerializedBytes(bytes));
}

// Takes the listener, method name and quiet flag into locals and clears the fields before sending
// anything. The receiver may start another request from inside SendMessage, and clearing
// afterwards would wipe that request's listener. With no living listener or no method name,
// neither a dialog nor a message follows.
void CloudSaveManager::OnEventListener(std::string_view title, std::string_view desc) {
    engine::GameObject* listener = eventListenerObject.get();
    const std::string funcName = std::move(listenerFuncName);
    const bool quiet = isPurchase;
    Store(nullptr, "");
    isPurchase = false;
    if (!listener || funcName.empty()) return;
    if (quiet) {
        // The quiet answer carries the description text, while the normal one below carries this
        // manager's game object, so a receiving method must suit the variant it asked for.
        listener->SendMessage(funcName, engine::Value(StringDatabase::GetString(desc)));
        return;
    }
    PopupDialogController::Create(StringDatabase::GetString(title), StringDatabase::GetString(desc), PopupType::MB_OK,
                                  &gameObject(), dataLoad ? "OnLoadComplete" : "OnMessageClose", "", "", false, "");
    listener->SendMessage(funcName, engine::Value(&gameObject()));
}

// Runs when the player confirms the dialog of a finished load. The flag is cleared before the
// restart so that a later result dialog closes plainly instead of restarting again.
void CloudSaveManager::OnLoadComplete() {
    saveDataByte.clear();
    dataLoad = false;
    GameManager::Instance()->GameRestart();
}

// The sign-in manager and the dialog are given these methods as text. A renamed method must be
// changed here and in the strings passed to LoginCheck and PopupDialogController.
void CloudSaveManager::Describe(engine::TypeInfo<CloudSaveManager>& t) {
    t.Field("saveData", &CloudSaveManager::saveData)
        .Field("dataLoad", &CloudSaveManager::dataLoad)
        .Field("isPurchase", &CloudSaveManager::isPurchase)
        .Method("LoginAndSaveFromCloud", &CloudSaveManager::LoginAndSaveFromCloud)
        .Method("LoginAndLoadFromCloud", &CloudSaveManager::LoginAndLoadFromCloud)
        .Method("OnLoadComplete", &CloudSaveManager::OnLoadComplete)
        .Method("OnMessageClose", &CloudSaveManager::OnMessageClose);
}


}  // namespace game
