// A service hub for foundation's tests: it records what foundation asks of the later subsystems
// and answers as their plain success path does. Installed for the life of the object.
#pragma once

#include "foundation/startup/service_hub.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class RecordingServiceHub : public ServiceHub {
public:
    struct Purchase {
        std::string shopType, type, itemName;
        int price = 0;
    };
    struct Log {
        std::vector<std::string> calls;
        std::vector<Purchase> purchases;
    };

    // Installs a recording hub whose log this object keeps.
    static std::shared_ptr<Log> Install() {
        auto log = std::make_shared<Log>();
        ServiceHub::Install(std::make_unique<RecordingServiceHub>(log));
        return log;
    }
    static void Uninstall() { ServiceHub::Install(nullptr); }

    explicit RecordingServiceHub(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void InitializeAnalytics() override { log_->calls.push_back("InitializeAnalytics"); }
    void LogAppEvent(const std::string& type, const std::string&, const std::string&, bool) override {
        log_->calls.push_back("LogAppEvent(" + type + ")");
    }
    void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                            int price) override {
        log_->purchases.push_back(Purchase{shopType, type, itemName, price});
    }
    void InitializeLogin() override { log_->calls.push_back("InitializeLogin"); }
    void CheckConsent(std::function<void(bool)> answer) override {
        log_->calls.push_back("CheckConsent");
        answer(true);
    }
    engine::Co InitializeMoreGames() override {
        log_->calls.push_back("InitializeMoreGames");
        co_return;
    }
    void InitializeAds() override { log_->calls.push_back("InitializeAds"); }
    void InitializeMultiAI() override { log_->calls.push_back("InitializeMultiAI"); }
    void InitializeNetwork() override { log_->calls.push_back("InitializeNetwork"); }

private:
    std::shared_ptr<Log> log_;
};

}  // namespace game::testing
