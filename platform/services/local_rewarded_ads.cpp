/*
 * Simulates rewarded videos: Load asks the context for a decision and, on success, hands out an ad
 * object, whose Show asks for a second decision and turns it into events and perhaps a reward. The
 * ad belongs to whoever holds the shared pointer; its pending callbacks hold it weakly. Each ad
 * object can be shown once, so another video needs another Load.
 */
#include "platform/services/local_rewarded_ads.h"

namespace platform {

namespace {
class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    LocalRewardedAd(ServiceContext& context, std::string unitId) : context_(context), unitId_(std::move(unitId)) {}

    const std::string& UnitId() const override { return unitId_; }
    bool CanShowAd() const override { return !shown_; }
    void SetEvents(RewardedAdEvents events) override { events_ = std::move(events); }

    void Show(std::function<void(const AdReward&)> onReward) override {
        context_.Record("ads", "Show", unitId_);
        if (shown_) {
            ReportLater("the video was shown already");
            return;
        }
        // Set before the answer arrives, so a second Show in the meantime is refused. It stays set
        // after a failed show too.
        shown_ = true;
        // A video dropped by the game before the answer reports nothing.
        std::weak_ptr<LocalRewardedAd> self = weak_from_this();
        context_.Ask({ServiceDecision::AdShow, unitId_}, [self, onReward](const ServiceAnswer& answer) {
            // Locking keeps the ad alive while Play runs, even if one of the game's callbacks
            // releases its last reference.
            if (auto ad = self.lock()) ad->Play(answer, onReward);
        });
    }

private:
    void Play(const ServiceAnswer& answer, const std::function<void(const AdReward&)>& onReward) {
        switch (answer.kind) {
            case AnswerKind::Success:
                // The order is opened, reward, closed, so a game that settles up in its closed
                // handler already knows about the reward.
                if (events_.opened) events_.opened();
                if (onReward) onReward({LocalRewardedAds::kRewardType, LocalRewardedAds::kRewardAmount});
                if (events_.closed) events_.closed();
                return;
            // The player left the video early: it opens and closes as usual, but onReward is not
            // called.
            case AnswerKind::Cancel:
                if (events_.opened) events_.opened();
                if (events_.closed) events_.closed();
                return;
            case AnswerKind::Offline:
                Report("the network is not reachable");
                return;
            default:
                Report(answer.text.empty() ? "the video could not be shown" : answer.text);
                return;
        }
    }

    void Report(const std::string& error) {
        if (events_.showFailed) events_.showFailed(error);
    }

    // Used when Show refuses at once, so that showFailed arrives after Show has returned, as it
    // does for a queued answer.
    void ReportLater(std::string error) {
        std::weak_ptr<LocalRewardedAd> self = weak_from_this();
        context_.Later([self, error] {
            if (auto ad = self.lock()) ad->Report(error);
        });
    }

    ServiceContext& context_;
    std::string unitId_;
    RewardedAdEvents events_;
    bool shown_ = false;
};
}  // namespace

void LocalRewardedAds::Initialize(std::function<void()> onComplete) {
    context_.Record("ads", "Initialize");
    context_.Later([onComplete] {
        if (onComplete) onComplete();
    });
}

void LocalRewardedAds::Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    context_.Record("ads", "Load", request.nonPersonalized ? unitId + " non-personalised" : unitId);
    // An empty unit id is turned down without asking for a decision, but still through Later, so
    // onLoaded gets its answer the same way.
    if (unitId.empty()) {
        context_.Later([onLoaded] {
            if (onLoaded) onLoaded(nullptr, "Invalid request: the ad unit id is empty");
        });
        return;
    }
    context_.Ask({ServiceDecision::AdLoad, unitId}, [this, unitId, onLoaded](const ServiceAnswer& answer) {
        if (!onLoaded) return;
        // The callback receives either an ad with an empty error or a null ad with a reason. "No
        // fill" stands in when a refusal carries no text of its own.
        if (answer.kind == AnswerKind::Success)
            onLoaded(std::make_shared<LocalRewardedAd>(context_, unitId), "");
        else if (answer.kind == AnswerKind::Offline)
            onLoaded(nullptr, "Network error: the network is not reachable");
        else
            onLoaded(nullptr, answer.text.empty() ? "No fill" : answer.text);
    });
}

}  // namespace platform
