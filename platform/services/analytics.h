// The analytics service: app events with parameters and purchases. Its callbacks arrive on the
// main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<std::string, bool, std::int64_t, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class Analytics {
public:
    virtual ~Analytics() = default;

    // `onVisibilityChanged(false)` while the service covers the game, `(true)` when it is shown again.
    virtual void Initialize(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibilityChanged) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
    virtual void LogPurchase(double amount, const std::string& currency, const AnalyticsParameters& parameters) = 0;
};

}  // namespace platform
