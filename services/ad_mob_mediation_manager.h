// Rewarded videos (foundation/ports/rewarded_videos.h), the only ads of the game: one video is kept loaded ahead, a request waits a
// while for one still loading, and the game's sound is off while a video plays. Every wait counts
// in real time, so a paused battle (time scale 0) cannot hold a request forever.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/rewarded_videos.h"
#include "platform/services/rewarded_ads.h"

namespace game {

class AdMobMediationManager : public engine::Behaviour, public RewardedVideos {
public:
    using AdsResult = game::AdsResult;

    static constexpr const char* kLoadFailedLog =
        ">>>>> AdMobMediationManager :: RewardBasedVideo ad failed to load an ad with error : ";

    static AdMobMediationManager* Instance();

    float timer = 0;
    int waitingTime = 10;
    bool isInitialized = false;
    ResultCallback resultCallback;
    CloseCallback closeCallback;
    bool IsPlayingBGM = false;
    bool IsPlayingSFX = false;
    bool isPlayReward = false;
    bool isRewardVideoLoadStart = false;
    bool isRewardVideoLoadLoaded = false;
    std::string _strAdRewardedUnitID;
    std::shared_ptr<platform::RewardedAd> _RewardBasedVideo;
    std::optional<platform::AdReward> _RewardBasedVideoResult;

    void Initialize() override;
    void LoadRewarded();
    // Online: exactly one `resultCallback` (Rewarded, Closed, or LoadFail with a message), never
    // `closeCallback`. Offline: only `closeCallback`.
    void ShowRewardBasedVideo(ResultCallback resultCallback, CloseCallback closeCallback) override;

    // "Waiting TimeOut 10Sec".
    std::string TimeoutMessage() const;

private:
    void HandleRewardedAdLoad(std::shared_ptr<platform::RewardedAd> ad, const std::string& error);
    engine::Co StartShowAd();
    engine::Co DeliverLoadFailure(std::string error);
    void OnSewardBasedVideoShowFail();
    void OnRewardBasedVideoRewarded(const platform::AdReward& reward);
    void OnRewardBasedVideoClosed();
    void OnRewardBasedVideoShowFailed(const std::string& error);
    // Drops both callbacks, then answers the request with `result`.
    void Deliver(AdsResult result, const std::string& message);
    void DropVideo();
    bool LoadInProgress() const { return isRewardVideoLoadStart && !isRewardVideoLoadLoaded && !isPlayReward; }
    engine::Co SoundCheck(bool isOn);

    static inline engine::Ptr<AdMobMediationManager> _instance;
};

}  // namespace game
