/*
 * Turns activations, events and purchases into JSON objects and appends each one as a line to a
 * single file. The logging calls share a gate, Ready, which stays shut until Initialize has been
 * answered with success, and a writer, Write, which stamps the time and opens the file when the
 * first record needs it. Each call is passed to the context's Record before the gate, whether or
 * not the record is then dropped.
 */
#include "platform/services/local_analytics.h"

#include "engine/core/log.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
nlohmann::json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        const std::string& name = key;  // clang 14's lambdas cannot capture a structured binding
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // JSON has no NaN or infinity, so such a double becomes an explicit null: a "ratio" of
            // NaN is stored as "ratio":null and the key stays visible. Strings, booleans and
            // integers keep their own JSON type.
            if constexpr (std::is_same_v<T, double>)
                object[name] = std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
            else
                object[name] = v;
        }, value);
    }
    return object;
}
}  // namespace

LocalAnalytics::LocalAnalytics(ServiceContext& context)
    : context_(context), path_(context.StatePath("analytics.jsonl")) {}

void LocalAnalytics::Initialize(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) {
    context_.Record("analytics", "Initialize");
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    context_.Ask({ServiceDecision::AnalyticsInitialize, ""}, [this, onInitComplete](const ServiceAnswer& answer) {
        // Completion is reported after a refusal too, so a caller learns the outcome from
        // IsInitialized. The flag is set first so that onInitComplete can already log.
        initialized_ = answer.kind == AnswerKind::Success;
        if (onInitComplete) onInitComplete();
    });
}

bool LocalAnalytics::Ready(const char* what) const {
    if (!initialized_) engine::Log::Warning(std::string("analytics: ") + what + " before initialisation is dropped");
    return initialized_;
}

void LocalAnalytics::ActivateApp() {
    context_.Record("analytics", "ActivateApp");
    if (Ready("an activation")) Write({{"kind", "activate"}});
}

void LocalAnalytics::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                 const AnalyticsParameters& parameters) {
    context_.Record("analytics", "LogAppEvent", name);
    if (!Ready("an event")) return;
    nlohmann::json record = {{"kind", "event"}, {"name", name}, {"parameters", ToJson(parameters)}};
    if (valueToSum) record["valueToSum"] = std::isfinite(*valueToSum) ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    Write(std::move(record));
}

void LocalAnalytics::LogPurchase(double amount, const std::string& currency, const AnalyticsParameters& parameters) {
    context_.Record("analytics", "LogPurchase", currency);
    if (!Ready("a purchase")) return;
    Write({{"kind", "purchase"},
           {"amount", std::isfinite(amount) ? nlohmann::json(amount) : nlohmann::json(nullptr)},
           {"currency", currency},
           {"parameters", ToJson(parameters)}});
}

void LocalAnalytics::Write(nlohmann::json record) {
    using namespace std::chrono;
    record["utcMilliseconds"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    if (!out_.IsOpen()) {
        if (Status opened = out_.Open(path_); !opened) {
            engine::Log::Error("analytics: " + opened.error);
            return;
        }
    }
    // The indent of -1 keeps a record on one line, which the line-based format needs. The replace
    // handler substitutes invalid UTF-8 in names or values, where the default handler would throw.
    if (!out_.Append(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) {
        engine::Log::Error("analytics: cannot write " + path_.string());
        // Closing sends the next record through Open again, so a failed write does not end the
        // logging.
        out_.Close();
    }
}

}  // namespace platform
