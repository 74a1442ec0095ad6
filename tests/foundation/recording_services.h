// Services for foundation's tests: they record what foundation asks of the later subsystems, in
// one log, and answer as their plain success path does. Installed until Uninstall.
#pragma once

#include "foundation/ports/ad_consent.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// Replaces seven ports at once with recorders that share one log, which keeps calls to different
// services in the order they were made. Calls that a recorder does not override keep the behaviour
// of the port's base class.
class RecordingServices {
public:
    struct Purchase {
        std::string shopType, type, itemName;
        int price = 0;
    };
    struct Log {
        // Purchases are kept apart from the calls, so buying an item adds no entry here.
        std::vector<std::string> calls;
        std::vector<Purchase> purchases;
    };

    // Installs recording services whose log the caller keeps.
    static std::shared_ptr<Log> Install() {
        // Each port holds a share of this bundle, so the recorders stay alive while a port or the
        // caller's log still refers to them.
        auto all = std::make_shared<Recorders>();
        InstallShared<AnalyticsEvents>(all, all->analytics);
        InstallShared<SignIn>(all, all->signIn);
        InstallShared<AdConsent>(all, all->consent);
        InstallShared<MoreGames>(all, all->moreGames);
        InstallShared<RewardedVideos>(all, all->videos);
        InstallShared<VersusAiRival>(all, all->aiRival);
        InstallShared<VersusRoom>(all, all->room);
        // This shared pointer points at the log but owns the whole bundle, so the log can still be
        // read after Uninstall.
        return std::shared_ptr<Log>(all, &all->log);
    }
    // Null puts a new default in each port. The list has to match the one in Install, or a port
    // left out would keep recording into the old log.
    static void Uninstall() {
        Port<AnalyticsEvents>::Install(nullptr);
        Port<SignIn>::Install(nullptr);
        Port<AdConsent>::Install(nullptr);
        Port<MoreGames>::Install(nullptr);
        Port<RewardedVideos>::Install(nullptr);
        Port<VersusAiRival>::Install(nullptr);
        Port<VersusRoom>::Install(nullptr);
    }

private:
    struct Analytics : AnalyticsEvents {
        explicit Analytics(Log& log) : log(log) {}
        void Initialize() override { log.calls.push_back("InitializeAnalytics"); }
        void LogAppEvent(const std::string& type, const std::string&, const std::string&, bool) override {
            // Only the event type is noted; the other arguments are dropped, so tests cannot check
            // them here.
            log.calls.push_back("LogAppEvent(" + type + ")");
        }
        void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                                int price) override {
            log.purchases.push_back(Purchase{shopType, type, itemName, price});
        }
        Log& log;
    };
    struct Login : SignIn {
        explicit Login(Log& log) : log(log) {}
        void Initialize() override { log.calls.push_back("InitializeLogin"); }
        Log& log;
    };
    struct Consent : AdConsent {
        explicit Consent(Log& log) : log(log) {}
        void OnCheck(std::function<void(bool)> onAgree) override {
            log.calls.push_back("CheckConsent");
            // Consent is given before the call returns, so code that waits for the answer
            // continues within the same call.
            onAgree(true);
        }
        Log& log;
    };
    struct Offer : MoreGames {
        explicit Offer(Log& log) : log(log) {}
        engine::Co Initialize() override {
            // The entry is written when the coroutine body runs, and co_return then ends it
            // without waiting for anything.
            log.calls.push_back("InitializeMoreGames");
            co_return;
        }
        Log& log;
    };
    struct Videos : RewardedVideos {
        explicit Videos(Log& log) : log(log) {}
        void Initialize() override { log.calls.push_back("InitializeAds"); }
        Log& log;
    };
    struct AiRival : VersusAiRival {
        explicit AiRival(Log& log) : log(log) {}
        void Initialize() override { log.calls.push_back("InitializeMultiAI"); }
        Log& log;
    };
    struct Room : VersusRoom {
        explicit Room(Log& log) : log(log) {}
        void Init() override { log.calls.push_back("InitializeNetwork"); }
        Log& log;
    };
    struct Recorders {
        // Members are built in the order they are declared and destroyed in reverse, so the log
        // comes first to outlive the recorders that hold references to it. A copied bundle would
        // still write to the original's log.
        Log log;
        Analytics analytics{log};
        Login signIn{log};
        Consent consent{log};
        Offer moreGames{log};
        Videos videos{log};
        AiRival aiRival{log};
        Room room{log};
    };

    // Callers name the interface explicitly; deduced from the argument, it would be the recorder's
    // own type and select a different port.
    template <class Interface>
    static void InstallShared(const std::shared_ptr<Recorders>& all, Interface& recorder) {
        // The shared pointer is captured by value to keep the referenced recorder alive. The
        // explicit return type matters too, since without it the lambda would return a copy
        // instead of the recorder.
        Port<Interface>::Install([all, &recorder]() -> Interface& { return recorder; });
    }
};

}  // namespace game::testing
