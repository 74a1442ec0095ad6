// The game's static hub: the local and rival profiles, the records the lobby hands to a battle,
// global constants, the detected country codes, and the few operations every subsystem uses
// (the battle controller of the scene, resources by path, languages, the tamper-resistant "now",
// quitting).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "foundation/data/stage_data.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common_enums.h"
#include "foundation/text/language_type.h"
#include "foundation/util/date_time.h"

namespace engine {
class Camera;
}

namespace game {

class InGameController;

class Common {
public:
    static inline std::shared_ptr<UserInfo> mainUserInfo;
    static inline std::array<std::shared_ptr<UserInfo>, 3> rivalUserInfo = {
        std::make_shared<UserInfo>(), std::make_shared<UserInfo>(), std::make_shared<UserInfo>()};
    static inline std::array<bool, 3> isSaveMultiRivalUserInfo{};
    static constexpr float headShotIncValue = 4;
    static constexpr float heartShotIncValue = 2;
    static constexpr float contiComboLimitTime = 5;
    static constexpr std::array<int, 5> multiPrize = {1000, 10000, 100000, 1000000, 5000000};
    static constexpr std::array<float, 5> multiPrizeRentalFee = {0, 0.02f, 0.05f, 0.05f, 0.05f};
    static constexpr int stageContinueCashValue = 5;
    static constexpr int stageContinueAddBullet = 2;
    static constexpr float apearBonusTargetPer = 12;
    static constexpr float apearCashTargetPer = 20;
    static constexpr float defaultZoomUIMeter = 50;
    static constexpr float defaultZoomValue = 7;
    static constexpr float maxZoomItemValue = 4;
    static constexpr float defaultFlyBulletSpeed = 100;
    static constexpr float reloadDefaultSpeed = 1;
    static constexpr float flyAdjustValue = 3;
    static constexpr float windPowerAdjustValue = 0.0015f;
    static constexpr int maxWeaponCount = UserInfo::kWeaponCount;
    static constexpr int maxSurvivorsCount = UserInfo::kSurvivorCount;
    static constexpr int maxSingleModeCount = 32;
    static inline std::shared_ptr<StageData> nowStageData;
    static inline std::shared_ptr<MiniGameData> miniGameData;
    static inline std::shared_ptr<InfinitiGameData> infinitiGameData;
    static inline std::shared_ptr<MultiGameData> multiGameData;
    static constexpr int randomShowPackageProbability = 10;
    static inline std::string userCountryCode = "none";
    static constexpr int multiEasyLimitCoin = 30000;
    static constexpr int multiNomalLimitCoin = 300000;
    static constexpr int stageClearBonusCoinReward = 2;
    static constexpr int modeClearBonusCoinReward = 2;
    static constexpr int showStageClearBonusCoinRewardButton = 29;
    static constexpr int LoadingWaitingTime = 20;
    static inline std::string gdprCountryCode = "none";
    static inline bool isGDPRCountry = false;
    static constexpr std::string_view PatchFileTypeName = "";
    static constexpr std::string_view GUIPrefabsDatapath = "Prefabs/GUI/";

    // The battle controller of the current scene: the component of the object named
    // "InGameController", looked up again once the cached one is gone. Null outside a battle.
    template <class Controller = game::InGameController>
    static Controller* InGameController() {
        return FindCached<Controller>(_inGameController, "InGameController");
    }
    // The camera of the object "PlayerCamera".
    template <class Camera = engine::Camera>
    static Camera* MainCamera() {
        return FindCached<Camera>(_mainCamera, "PlayerCamera");
    }
    // The UI camera that draws the layer "UIMainCamera".
    static engine::Camera* MainUICamera();
    static engine::GameObject* AttachTargetObject();

    static std::string PatchFileFullPathFromDisk();
    static std::string PrePatchFileFullPathFromDisk() { return "preattachments"; }
    static std::string PatchAttachmentsFullPath();
    static std::string ResourceAssetbundleFullPath();
    // True when the path names none of the folders that hold plain files.
    static bool IsEncryptDir(std::string_view pathFullName);

    // The object pooled under `filePath`, else the resource at that path ("Prefabs/UI/X", no
    // extension); null when there is none, without a log line. The file type and pool flag are
    // accepted for the callers' sake and change nothing.
    template <class T>
    static T* ResourceLoad(std::string_view filePath, FileType fileTypeforLoadEditor = FileType::none, bool isPool = false) {
        (void)fileTypeforLoadEditor, (void)isPool;
        if (auto pooled = _objectPool.find(std::string(filePath)); pooled != _objectPool.end())
            if (T* object = dynamic_cast<T*>(pooled->second.get())) return object;
        return engine::Resources::Load<T>(filePath);
    }
    static void ResourceUnload(std::string_view filePath);
    static void ReleaseObjectPool();

    static LanguageType GetSystemLanguage();
    static LanguageType GetDeviceLang();
    static std::string GetDeviceLangByAds();
    static void GetGDPRCountryCode();
    static void GetCountryCode();
    // The tamper-resistant clock's time.
    static DateTime NowTime();
    static void OnConfirmApplicationQuit();

private:
    template <class T>
    static T* FindCached(engine::Ptr<engine::Component>& cache, std::string_view objectName) {
        if (T* cached = dynamic_cast<T*>(cache.get())) return cached;
        engine::GameObject* holder = engine::GameObject::Find(objectName);
        T* found = holder ? holder->GetComponent<T>() : nullptr;
        cache = found;
        return found;
    }

    static inline engine::Ptr<engine::Component> _inGameController;
    static inline engine::Ptr<engine::Component> _mainCamera;
    static inline engine::Ptr<engine::Component> _mainUICamera;
    static inline engine::Ptr<engine::GameObject> _attachTargetObject;
    static inline std::map<std::string, engine::Ptr<engine::Object>> _objectPool;
};

}  // namespace game
