// Services for the lobby's tests: videos answer as the test queues them (or are held until the
// test answers), cloud answers and the consent form can be held too, sign-in, the consent region
// and the versus seats are set by the test, and every call is recorded.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ports/ad_consent.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/cloud_storage.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/social.h"
#include "foundation/ports/versus_room.h"

namespace game::testing {

// Replaces the services behind the lobby's ports with ones a test controls. Each nested service
// holds a reference back to this object, where it records its call and looks up the answer to
// give: at once, from a queue, or kept in a slot until the test releases it. The object therefore
// has to stay alive and in place while installed, and a copy's services would still write to the
// original. Install comes before the lobby uses a port, and Uninstall before the object goes.
struct ScriptedServices {
    // In call order, written like "CloudSave(HideLoading)". Tests compare the whole text, so a
    // change of wording here breaks them.
    std::vector<std::string> calls;
    // The answers of the next videos; empty: rewarded. std::nullopt holds the answer for Answer().
    std::deque<std::optional<AdsResult>> videoAnswers;
    // Handed over with each video answer, a rewarded one included.
    std::string videoMessage = "no fill";
    // One slot: a second held video replaces the first, whose answer is then never given.
    std::function<void(AdsResult, std::string)> heldResult;
    // A LoginCheck turns this on; a LogOut leaves it as it is.
    bool signedIn = true;
    // The versus seats, as the test sets them.
    VersusRoom room;
    // Cloud saves and loads answer at once unless held; a held one answers with AnswerHeldCloud().
    bool holdCloudAnswers = false;
    // One slot shared by saves and loads, so the later held call wins.
    std::function<void()> heldCloudAnswer;
    bool consentRegion = false;
    // The consent form's dismissal, held until the test closes the form.
    std::function<void()> heldConsentForm;

    // Empties the slot before calling, so an answer that starts another held cloud step can fill
    // it again without being wiped afterwards. With nothing held it does nothing.
    void AnswerHeldCloud() {
        auto answer = std::move(heldCloudAnswer);
        heldCloudAnswer = nullptr;
        if (answer) answer();
    }

    // Same order as for the cloud, with the result chosen now and not taken from the queue.
    void AnswerHeldVideo(AdsResult result) {
        auto answer = std::move(heldResult);
        heldResult = nullptr;
        if (answer) answer(result, videoMessage);
    }

    struct Videos : RewardedVideos {
        explicit Videos(ScriptedServices& s) : s(s) {}
        void ShowRewardBasedVideo(ResultCallback onResult, CloseCallback onClose) override {
            s.calls.push_back("ShowRewardedVideo");
            // Two kinds of empty meet here: an empty queue keeps this default, while a queued
            // std::nullopt replaces it and means hold.
            std::optional<AdsResult> answer = AdsResult::Rewarded;
            if (!s.videoAnswers.empty()) {
                answer = s.videoAnswers.front();
                s.videoAnswers.pop_front();
            }
            (void)onClose;
            // A held video returns without calling back, so the caller stays waiting until
            // AnswerHeldVideo.
            if (!answer) {
                s.heldResult = std::move(onResult);
                return;
            }
            // Answers before ShowRewardBasedVideo returns, so the caller must be ready for its
            // callback by then.
            onResult(*answer, s.videoMessage);
        }
        ScriptedServices& s;
    };
    struct Analytics : AnalyticsEvents {
        explicit Analytics(ScriptedServices& s) : s(s) {}
        // The last argument is not recorded, so tests can't tell calls apart by it.
        void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool) override {
            s.calls.push_back("LogAppEvent(" + type + ", " + name + ", " + desc + ")");
        }
        ScriptedServices& s;
    };
    struct Login : SignIn {
        explicit Login(ScriptedServices& s) : s(s) {}
        bool IsSignedIn() override { return s.signedIn; }
        void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                        bool isManually) override {
            s.calls.push_back("LoginCheck(" + method + ")");
            // Set before the base class runs, so whatever it calls back already finds the player
            // signed in.
            s.signedIn = true;
            SignIn::LoginCheck(loading, listener, method, isManually);
        }
        // Only records and passes on. IsSignedIn keeps its value, so a test that wants the player
        // signed out sets signedIn itself.
        void LogOut(engine::GameObject* loading, engine::GameObject* listener, std::string method) override {
            s.calls.push_back("LogOut(" + method + ")");
            SignIn::LogOut(loading, listener, std::move(method));
        }
        ScriptedServices& s;
    };
    struct Cloud : CloudStorage {
        explicit Cloud(ScriptedServices& s) : s(s) {}
        void CloudSave(engine::GameObject* listener, const std::string& method, bool isPurchase) override {
            s.calls.push_back("CloudSave(" + method + ")");
            // The call is recorded either way; when held, the base class is not reached and no
            // answer is sent yet.
            if (!Hold(listener, method)) CloudStorage::CloudSave(listener, method, isPurchase);
        }
        void CloudLoad(engine::GameObject* listener, std::string method) override {
            s.calls.push_back("CloudLoad(" + method + ")");
            if (!Hold(listener, method)) CloudStorage::CloudLoad(listener, method);
        }
        // Returns true when it has taken over the answer. It keeps a checked handle and a copy of
        // the method name, so an answer released after the listener was destroyed sends nothing.
        bool Hold(engine::GameObject* listener, const std::string& method) {
            if (!s.holdCloudAnswers) return false;
            s.heldCloudAnswer = [target = engine::Ptr<engine::GameObject>(listener), method] {
                if (engine::GameObject* object = target.get()) object->SendMessage(method);
            };
            return true;
        }
        ScriptedServices& s;
    };
    struct Consent : AdConsent {
        explicit Consent(ScriptedServices& s) : s(s) {}
        bool isEU() const override { return s.consentRegion; }
        void Show(std::function<void()> callback) override {
            s.calls.push_back("ShowConsentForm");
            // The slot is not cleared by use; the test calls it directly to close the form.
            s.heldConsentForm = std::move(callback);
        }
        ScriptedServices& s;
    };
    struct Scores : Social {
        explicit Scores(ScriptedServices& s) : s(s) {}
        void ShowLeaderboardUI() override { s.calls.push_back("ShowLeaderboardUI"); }
        void ShowAchievementsUI() override { s.calls.push_back("ShowAchievementsUI"); }
        ScriptedServices& s;
    };
    // The services only store the reference while the object is being built, so binding them to it
    // this early is enough.
    Videos videos{*this};
    Analytics analytics{*this};
    Login signIn{*this};
    Cloud cloud{*this};
    Scores social{*this};
    Consent consent{*this};

    // Puts these in place of the game's services, until Uninstall.
    void Install() {
        Port<RewardedVideos>::Install(videos);
        Port<AnalyticsEvents>::Install(analytics);
        Port<SignIn>::Install(signIn);
        Port<CloudStorage>::Install(cloud);
        Port<Social>::Install(social);
        Port<VersusRoom>::Install(room);
        Port<AdConsent>::Install(consent);
    }
    // Covers the same seven ports as Install. A port added there needs its line here too, or its
    // service stays installed after the test. Static, so teardown needs no instance.
    static void Uninstall() {
        Port<RewardedVideos>::Install(nullptr);
        Port<AnalyticsEvents>::Install(nullptr);
        Port<SignIn>::Install(nullptr);
        Port<CloudStorage>::Install(nullptr);
        Port<Social>::Install(nullptr);
        Port<VersusRoom>::Install(nullptr);
        Port<AdConsent>::Install(nullptr);
    }
};

}  // namespace game::testing
