// The maker's reward claim: a form post of the player's short user id ("idx") and the game's id
// ("gameid") to the reward address of the data file, answered with the number of dia the maker's
// support grants. The reply comes from outside, so it is read strictly: a whole decimal number,
// from 1 to kMaxReward, with nothing but blanks around it; anything else grants nothing.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/http_client.h"

namespace game {

class SupportRewardClaim {
public:
    // More than any grant the game itself knows, so a larger reply is a fault, not a gift.
    static constexpr int kMaxReward = 100000;
    // The reply is a short number: a few bytes, quickly.
    static constexpr std::chrono::milliseconds kTimeLimit{10'000};
    static constexpr std::size_t kMaxReplyBytes = 64;

    static platform::HttpOptions Options() { return {kTimeLimit, kMaxReplyBytes}; }

    // Posts the claim; `done` hears the reply on the main thread, also when it failed.
    static std::shared_ptr<const platform::HttpRequest> Send(const std::string& url, const std::string& userId,
                                                             const std::string& gameId, platform::HttpCallback done,
                                                             platform::HttpOptions options = Options());

    // The dia the reply grants; nothing for a failed request or a reply that is not a whole number
    // from 1 to kMaxReward. `why` (may be null) then says what was wrong, for the log; it is empty
    // for a number of 0 or less, the maker's plain "no reward".
    static std::optional<int> Reward(const platform::HttpResult& reply, std::string* why = nullptr);
};

}  // namespace game
