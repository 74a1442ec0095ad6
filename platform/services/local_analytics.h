// Analytics recorded as JSON lines in services/analytics.jsonl, one line per activation, event or
// purchase. This service never covers the game, so it never reports a visibility change.
#pragma once

#include "platform/append_file.h"
#include "platform/services/analytics.h"
#include "platform/services/service_context.h"

#include <nlohmann/json.hpp>

namespace platform {

class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(ServiceContext& context);

    void Initialize(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibilityChanged) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum, const AnalyticsParameters& parameters) override;
    void LogPurchase(double amount, const std::string& currency, const AnalyticsParameters& parameters) override;

    const std::filesystem::path& FilePath() const { return path_; }

private:
    // False (with a warning) before the service is initialised: the record is dropped.
    bool Ready(const char* what) const;
    void Write(nlohmann::json record);

    ServiceContext& context_;
    std::filesystem::path path_;
    AppendFile out_;
    bool initialized_ = false;
    std::function<void(bool)> onVisibilityChanged_;
};

}  // namespace platform
