/*
 * Loads and saves one JSON object as a whole. Load turns every unusable file into an empty object
 * after passing it to Reject, so callers need no error path. Callers can use the same Reject for
 * an object that parsed but fails their own checks.
 */
#include "platform/json_state_file.h"

#include "engine/core/log.h"
#include "platform/atomic_file.h"

namespace platform {

namespace {
constexpr std::size_t kMaxStateBytes = 1 << 20;
}

JsonStateFile::JsonStateFile(std::filesystem::path path, std::string what)
    : path_(std::move(path)), what_(std::move(what)) {}

nlohmann::json JsonStateFile::Load() const {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as absent and does not
    // throw.
    if (!std::filesystem::exists(path_, ec)) return nlohmann::json::object();
    Result<std::string> text = ReadFileCapped(path_, kMaxStateBytes);
    if (!text) {
        Reject(text.error);
        return nlohmann::json::object();
    }
    // The final false turns parse exceptions off; bad text gives a discarded value, tested next.
    nlohmann::json state = nlohmann::json::parse(*text.value, nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        Reject("not a JSON object");
        return nlohmann::json::object();
    }
    return state;
}

Status JsonStateFile::Save(const nlohmann::json& state) const {
    Status status = WriteFileAtomically(path_, state.dump(2) + "\n");
    if (!status) engine::Log::Error("cannot save the " + what_ + ": " + status.error);
    return status;
}

void JsonStateFile::Reject(const std::string& why) const {
    std::filesystem::path aside = MoveAside(path_);
    engine::Log::Error("the " + what_ + " in " + path_.string() + " is unusable (" + why + "); " +
                       (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.string()) +
                       ", starting afresh");
}

}  // namespace platform
