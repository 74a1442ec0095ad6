/*
 * Posts a reward claim as a form and turns the finished reply into either a number or a refusal
 * with a reason. Send only starts the request and Reward only reads a result, so the two share no
 * state.
 */
#include "lobby/support_reward_claim.h"

#include <charconv>
#include <string_view>

#include "engine/core/enum_names.h"
#include "platform/log_text.h"
#include "platform/platform.h"

namespace game {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Lets a failing check end in one return statement; a null `why` drops the reason. On success
// Reward leaves `*why` untouched.
std::optional<int> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const platform::HttpRequest> SupportRewardClaim::Send(const std::string& url, const std::string& userId,
                                                                      const std::string& gameId,
                                                                      platform::HttpCallback done,
                                                                      platform::HttpOptions options) {
    return platform::Current().Http().PostForm(url, {{"idx", userId}, {"gameid", gameId}}, std::move(done), options);
}

std::optional<int> SupportRewardClaim::Reward(const platform::HttpResult& reply, std::string* why) {
    if (!reply.Succeeded())
        return Refuse(why, engine::EnumToString(reply.error) + ": " + reply.errorText);
    // The text needs a name of its own because `number` is a view into it.
    const std::string body = reply.Text();
    const std::string_view number = TrimBlanks(body);
    int reward = 0;
    const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), reward);
    // from_chars stops at the first character it can't use, so "12abc" yields 12 with `end` short
    // of the text's end and is refused here. A number too big for int sets `failure`.
    if (number.empty() || failure != std::errc() || end != number.data() + number.size())
        return Refuse(why, "the reply is not a whole number: \"" + platform::LogText(body) + "\"");
    if (reward < 1) return Refuse(why, "");
    if (reward > kMaxReward)
        return Refuse(why, "the reply " + std::to_string(reward) + " is more than the " + std::to_string(kMaxReward) +
                               " a claim may grant");
    return reward;
}

}  // namespace game
