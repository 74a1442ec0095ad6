/*
 * Plays the part of the online game services with local state: a player id, unlocked achievements
 * and best scores, loaded at construction and saved on each change. Authenticate sets the
 * signed-in flag that UnlockAchievement and ReportScore check before they ask the context for a
 * decision. Completions arrive through the context, either with that decision or through Answer
 * when the call is turned down at once.
 */
#include "platform/services/local_game_services.h"

#include "engine/core/log.h"
#include "platform/atomic_file.h"
#include "platform/crypto/md5.h"

#include <openssl/rand.h>

namespace platform {

namespace {
// Eight random bytes as hex after a "g" give the 17 characters that IsPlayerId expects; changing
// the length in one place means changing it in the other. Throws when no random bytes are
// available, rather than handing out a predictable id.
std::string NewPlayerId() {
    std::uint8_t bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for the player id");
    return "g" + HexText(bytes);
}

bool IsPlayerId(const nlohmann::json& id) {
    if (!id.is_string()) return false;
    const std::string text = id.get<std::string>();
    return text.size() == 17 && text[0] == 'g' &&
           text.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
}

// Compares the eight-byte PNG signature and asks for at least one byte after it. The image itself
// is not decoded, so a damaged picture with a good signature passes.
bool IsPng(std::string_view bytes) { return bytes.size() > 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }
}  // namespace

LocalGameServices::LocalGameServices(ServiceContext& context, std::string playerName)
    : context_(context), file_(context.StateFile("game_services.json", "game-services state")),
      savedGames_(context, *this), rooms_(context, *this) {
    user_.name = std::move(playerName);
    Load();
    LoadAvatar();
}

// Ends with a usable player id in each case: the stored one, or a new one that is saved at once so
// that the next run finds it.
void LocalGameServices::Load() {
    nlohmann::json state = file_.Load();
    if (!state.empty() && !Read(state)) {
        file_.Reject("\"playerId\", \"achievements\" or \"bestScores\" is malformed");
        // Read fills the members as it goes, so a file that fails halfway leaves some of them set.
        // Clearing all three avoids mixing old progress with the new id created below.
        user_.id.clear();
        achievements_.clear();
        bestScores_.clear();
    }
    if (user_.id.empty()) {
        user_.id = NewPlayerId();
        Save();
    }
}

bool LocalGameServices::Read(const nlohmann::json& state) {
    // The id is mandatory, while achievements and scores may be absent and then stay empty.
    if (!state.contains("playerId") || !IsPlayerId(state["playerId"])) return false;
    user_.id = state["playerId"].get<std::string>();
    if (state.contains("achievements")) {
        if (!state["achievements"].is_array()) return false;
        for (const auto& id : state["achievements"]) {
            if (!id.is_string()) return false;
            achievements_.insert(id.get<std::string>());
        }
    }
    if (state.contains("bestScores")) {
        if (!state["bestScores"].is_object()) return false;
        for (const auto& [board, score] : state["bestScores"].items()) {
            // A score written as 12.0 is a floating-point number in JSON and makes the whole file
            // malformed.
            if (!score.is_number_integer()) return false;
            bestScores_[board] = score.get<std::int64_t>();
        }
    }
    return true;
}

void LocalGameServices::Save() const {
    file_.Save({{"playerId", user_.id}, {"achievements", achievements_}, {"bestScores", bestScores_}});
}

void LocalGameServices::LoadAvatar() {
    const std::filesystem::path path = context_.StatePath("avatar.png");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // The cap bounds how much is read. A missing avatar was passed over silently above; one that
    // is too large or not a PNG is logged and leaves the avatar empty.
    Result<std::string> bytes = ReadFileCapped(path, kMaxAvatarBytes);
    if (!bytes || !IsPng(*bytes.value)) {
        engine::Log::Error("game services: " + path.string() + " is not a PNG of at most 1 MiB; no avatar is shown");
        return;
    }
    user_.avatarPng.assign(bytes.value->begin(), bytes.value->end());
}

void LocalGameServices::Authenticate(SignInKind kind) {
    const bool userStarted = kind == SignInKind::UserStarted;
    context_.Record("gameServices", "Authenticate", userStarted ? "user" : "automatic");
    context_.Ask({ServiceDecision::SignIn, userStarted ? "user" : "automatic"}, [this](const ServiceAnswer& answer) {
        if (answer.kind == AnswerKind::Success) {
            signedIn_ = true;
            if (listener_.succeeded) listener_.succeeded();
            return;
        }
        // A failed attempt also ends an earlier sign-in, so achievements and scores are refused
        // until the next success.
        signedIn_ = false;
        std::string reason = answer.kind == AnswerKind::Offline  ? "the network is not reachable"
                             : answer.kind == AnswerKind::Cancel ? "the player cancelled the sign-in"
                             : answer.text.empty()               ? "sign-in failed"
                                                                 : answer.text;
        if (listener_.failed) listener_.failed(reason);
    });
}

// Delivers a result that is known already through Later, so the caller's completion does not run
// inside its own call.
void LocalGameServices::Answer(const Completion& done, bool success) {
    context_.Later([done, success] {
        if (done) done(success);
    });
}

void LocalGameServices::UnlockAchievement(const std::string& achievementId, Completion done) {
    context_.Record("gameServices", "UnlockAchievement", achievementId);
    if (!signedIn_ || achievementId.empty()) return Answer(done, false);
    context_.Ask({ServiceDecision::AchievementUnlock, achievementId}, [this, achievementId, done](const ServiceAnswer& answer) {
        bool success = answer.kind == AnswerKind::Success;
        // The insert reports whether the id is new, so unlocking an achievement twice succeeds
        // both times but writes the file once.
        if (success && achievements_.insert(achievementId).second) Save();
        if (done) done(success);
    });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    context_.Record("gameServices", "ReportScore", leaderboardId + " " + std::to_string(score));
    if (!signedIn_ || leaderboardId.empty()) return Answer(done, false);
    context_.Ask({ServiceDecision::LeaderboardScore, leaderboardId}, [this, score, leaderboardId, done](const ServiceAnswer& answer) {
        bool success = answer.kind == AnswerKind::Success;
        if (success) {
            // A first score is stored even when it is zero or negative. After that a higher one is
            // needed: with 50 stored, 40 and 50 leave the file alone and 60 replaces it, yet all
            // of them report success.
            auto [it, added] = bestScores_.try_emplace(leaderboardId, score);
            if (added || score > it->second) {
                it->second = score;
                Save();
            }
        }
        if (done) done(success);
    });
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const {
    auto it = bestScores_.find(leaderboardId);
    if (it == bestScores_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
