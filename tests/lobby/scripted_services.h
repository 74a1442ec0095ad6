// Service and versus hubs for the lobby's tests: videos answer as the test queues them (or are
// held until the test answers), sign-in and the versus seats are set by the test, and every
// call is recorded.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/startup/service_hub.h"
#include "foundation/startup/versus_lobby_hub.h"

namespace game::testing {

struct ScriptedServices {
    std::vector<std::string> calls;
    // The answers of the next videos; empty: rewarded. std::nullopt holds the answer for Answer().
    std::deque<std::optional<AdsResult>> videoAnswers;
    std::string videoMessage = "no fill";
    std::function<void(AdsResult, std::string)> heldResult;
    bool signedIn = true;
    int loadedRivals = 0;

    void AnswerHeldVideo(AdsResult result) {
        auto answer = std::move(heldResult);
        heldResult = nullptr;
        if (answer) answer(result, videoMessage);
    }
};

class ScriptedServiceHub : public ServiceHub {
public:
    explicit ScriptedServiceHub(std::shared_ptr<ScriptedServices> s) : s_(std::move(s)) {}

    void ShowRewardedVideo(std::function<void(AdsResult, std::string)> onResult, std::function<void()> onClose) override {
        s_->calls.push_back("ShowRewardedVideo");
        std::optional<AdsResult> answer = AdsResult::Rewarded;
        if (!s_->videoAnswers.empty()) {
            answer = s_->videoAnswers.front();
            s_->videoAnswers.pop_front();
        }
        (void)onClose;
        if (!answer) {
            s_->heldResult = std::move(onResult);
            return;
        }
        onResult(*answer, s_->videoMessage);
    }
    void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool) override {
        s_->calls.push_back("LogAppEvent(" + type + ", " + name + ", " + desc + ")");
    }
    bool IsSignedIn() override { return s_->signedIn; }
    void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                    bool isManually) override {
        s_->calls.push_back("LoginCheck(" + method + ")");
        s_->signedIn = true;
        ServiceHub::LoginCheck(loading, listener, method, isManually);
    }
    void CloudSave(engine::GameObject* listener, const std::string& method, bool isPurchase) override {
        s_->calls.push_back("CloudSave(" + method + ")");
        ServiceHub::CloudSave(listener, method, isPurchase);
    }
    void ShowLeaderboardUI() override { s_->calls.push_back("ShowLeaderboardUI"); }
    void ShowAchievementsUI() override { s_->calls.push_back("ShowAchievementsUI"); }

private:
    std::shared_ptr<ScriptedServices> s_;
};

class ScriptedVersusHub : public VersusLobbyHub {
public:
    explicit ScriptedVersusHub(std::shared_ptr<ScriptedServices> s) : s_(std::move(s)) {}
    int LoadedRivalCount() const override { return s_->loadedRivals; }
    void ReleaseAIOpponent() override { s_->calls.push_back("ReleaseAIOpponent"); }

private:
    std::shared_ptr<ScriptedServices> s_;
};

}  // namespace game::testing
