// The mobile ads service as the game uses it: rewarded videos only. Every report is raised on the
// main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct AdReward {
    std::string type;
    double amount = 0;
};

// How an ad is asked for: a player who declined consent to personalised ads gets only
// non-personalised ones.
struct AdRequest {
    bool nonPersonalized = false;
};

struct RewardedAdEvents {
    std::function<void()> opened{};
    std::function<void()> closed{};                       // after the reward report, if any
    std::function<void(const std::string& error)> showFailed{};
};

// One loaded video; it can be shown once.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual const std::string& UnitId() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void SetEvents(RewardedAdEvents events) = 0;  // replaces the handlers; {} detaches them

    // `onReward` runs when the player has earned the reward, before the close report.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class RewardedAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~RewardedAds() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;

    // Answers with a video, or with no video and the service's error text.
    virtual void Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    void Load(const std::string& unitId, LoadCallback onLoaded) { Load(unitId, AdRequest{}, std::move(onLoaded)); }
};

}  // namespace platform
