// What every stand-in service shares: its mode, the network switch, the decider, the call log and
// the folder for its state.
#pragma once

#include "platform/json_state_file.h"
#include "platform/reachability.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_decider.h"
#include "platform/services/service_mode.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class ServiceContext {
public:
    ServiceContext(ServiceMode mode, const Reachability& network, ServiceDecider& decider, ServiceCallLog& calls,
                   std::filesystem::path stateFolder);

    ServiceMode Mode() const { return mode_; }

    // In offline mode, or without a network, every service answers as unreachable.
    bool IsOffline() const { return mode_ == ServiceMode::Offline || !network_.IsReachable(); }

    void SetDecider(ServiceDecider& decider) { decider_ = &decider; }

    void Record(std::string service, std::string operation, std::string detail = "") {
        calls_.Record(std::move(service), std::move(operation), std::move(detail));
    }

    // Runs `onAnswer` on a later frame with the decider's answer, or with Offline (without asking)
    // when the services cannot be reached.
    void Ask(ServiceQuestion question, ServiceDecider::Answer onAnswer);

    // Runs `task` on the next frame: the reports a real service sends without a decision.
    void Later(std::function<void()> task);

    // A state file of the services' folder in the data folder.
    JsonStateFile StateFile(const std::string& fileName, std::string what) const;
    std::filesystem::path StatePath(const std::string& fileName) const;

private:
    // Answers still queued when the platform shuts down must not reach the destroyed services.
    template <class F>
    auto WhileAlive(F f) {
        return [alive = std::weak_ptr<int>(alive_), f = std::move(f)](auto&&... args) {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    ServiceMode mode_;
    const Reachability& network_;
    ServiceDecider* decider_;
    ServiceCallLog& calls_;
    std::filesystem::path folder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
