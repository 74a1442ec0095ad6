// The player profile in the game services' saved game "savedata": a save uploads the profile, a
// load replaces the local profile with the uploaded one, stores it and restarts the game. Both
// sign the player in first, wait 3 s, and report to the calling screen by method name and, in
// the normal variant, in a dialog. Content that does not read as a profile fails the load and
// leaves the local profile as it was.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "foundation/ports/cloud_storage.h"
#include "platform/result.h"
#include "platform/services/game_services.h"

namespace game {

class UserInfo;

class CloudSaveManager : public engine::Behaviour, public CloudStorage {
public:
    static constexpr float kWaitSeconds = 3;

    static CloudSaveManager* Instance();

    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    std::string saveData = "savedata";
    platform::Bytes saveDataByte;
    bool dataLoad = false;
    bool isPurchase = false;

    // `isPurchase`: the quiet variant, no dialog, the answer carries the result text.
    void CloudSave(engine::GameObject* eventListenerObject, const std::string& listenerFuncName,
                   bool isPurchase) override;
    void CloudLoad(engine::GameObject* eventListenerObject, std::string listenerFuncName) override;
    // The sign-in manager's answers.
    void LoginAndSaveFromCloud();
    void LoginAndLoadFromCloud();
    // The result dialog's confirm answers: after a load the game restarts.
    void OnLoadComplete();
    void OnMessageClose() {}
    void Initialize() {}
    // The byte form of the profile, and a profile taken from such bytes and stored on the device;
    // bytes that are no profile are refused and the profile stays as it was.
    platform::Bytes CreateSaveDataToByte() const;
    bool SaveLoadDataByByte(std::span<const std::uint8_t> bytes);

    static void Describe(engine::TypeInfo<CloudSaveManager>& t);

private:
    void Store(engine::GameObject* listener, std::string funcName);
    engine::Co SaveSequence();
    engine::Co LoadSequence();
    // Both sequences open the one saved game first; a failure to open says `failedTitle`.
    using Opened = std::function<void(CloudSaveManager& manager, const platform::SavedGameMetadata& game)>;
    void OpenSaveData(const char* failedTitle, const char* failedDesc, Opened opened);
    void ReadAnswer(bool read, const platform::Bytes& content);
    // Makes a profile read from the services the player's own, or says why it is not one.
    bool Adopt(platform::Result<std::unique_ptr<UserInfo>> loaded);
    void OnEventListener(std::string_view title, std::string_view desc);

    static inline engine::Ptr<CloudSaveManager> _instance;
};

}  // namespace game
