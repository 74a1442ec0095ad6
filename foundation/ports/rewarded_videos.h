// Rewarded videos. AdMobMediationManager (services/) implements it; app/ installs it. By default
// every video is watched to its reward, answered at once.
#pragma once

#include <functional>
#include <string>

#include "engine/core/enum_names.h"
#include "foundation/ports/port.h"

namespace game {

// How a rewarded video ended (AdMobMediationManager::AdsResult).
ENGINE_ENUM(AdsResult, LoadFail, Rewarded, Closed, Size)

class RewardedVideos {
public:
    using ResultCallback = std::function<void(AdsResult result, std::string msg)>;
    using CloseCallback = std::function<void()>;

    virtual ~RewardedVideos() = default;

    virtual void Initialize() {}
    // Online the video answers once through `onResult`; offline only `onClose` runs.
    virtual void ShowRewardBasedVideo(ResultCallback onResult, CloseCallback onClose) {
        (void)onClose;
        if (onResult) onResult(AdsResult::Rewarded, "");
    }
};

}  // namespace game
