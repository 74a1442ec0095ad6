// Rewarded videos (foundation/ports/rewarded_videos.h). Stand-in until the services work lands:
// initialising succeeds and nothing is loaded.
#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/rewarded_videos.h"
#include "platform/platform.h"

namespace game {

class AdMobMediationManager : public engine::Behaviour, public RewardedVideos {
public:
    using AdsResult = game::AdsResult;

    static AdMobMediationManager* Instance() {
        if (AdMobMediationManager* cached = _instance.get()) return cached;
        if (AdMobMediationManager* placed = engine::FindObjectOfType<AdMobMediationManager>())
            return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("AdMobMediationManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<AdMobMediationManager>();
        return _instance.get();
    }

    float timer = 0;
    int waitingTime = 10;
    bool isInitialized = false;

    void Initialize() override {
        timer = 0;
        waitingTime = 10;
        isInitialized = true;
    }

    ResultCallback resultCallback;
    CloseCallback closeCallback;
    bool isPlayReward = false;

    // Every video is watched to its reward, answered on the next frame; offline only the close
    // callback runs, as the real service does.
    void ShowRewardBasedVideo(ResultCallback onResult, CloseCallback onClose) override {
        if (platform::IsConfigured() && !platform::Current().Network().IsReachable()) {
            if (onClose) onClose();
            return;
        }
        resultCallback = std::move(onResult);
        closeCallback = std::move(onClose);
        isPlayReward = true;
        StartCoroutine(AnswerRewarded());
    }

private:
    engine::Co AnswerRewarded() {
        co_await engine::NextFrame();
        isPlayReward = false;
        // Both callbacks are dropped before the answer, so the answer may ask for another video.
        ResultCallback answer = std::move(resultCallback);
        resultCallback = nullptr;
        closeCallback = nullptr;
        if (answer) answer(AdsResult::Rewarded, "");
    }

    static inline engine::Ptr<AdMobMediationManager> _instance;
};

}  // namespace game
