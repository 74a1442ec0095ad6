// Rewarded videos that play nowhere: the decider says whether each loads and whether the player
// watched it to the end or closed it.
#pragma once

#include "platform/services/rewarded_ads.h"
#include "platform/services/service_context.h"

namespace platform {

class LocalRewardedAds : public RewardedAds {
public:
    static constexpr const char* kRewardType = "Reward";
    static constexpr double kRewardAmount = 1;

    explicit LocalRewardedAds(ServiceContext& context) : context_(context) {}

    void Initialize(std::function<void()> onComplete) override;
    using RewardedAds::Load;
    void Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) override;

private:
    ServiceContext& context_;
};

}  // namespace platform
