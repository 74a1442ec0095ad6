/*
 * Routes the services' questions and delayed reports through the main-thread queue or the decider,
 * and builds the paths of their state files. Both Ask and Later wrap their callback so that it
 * does nothing once the context is destroyed.
 */
#include "platform/services/service_context.h"

#include "engine/core/main_thread_queue.h"
#include "platform/data_folder.h"

namespace platform {

ServiceContext::ServiceContext(ServiceMode mode, const Reachability& network, ServiceDecider& decider,
                               ServiceCallLog& calls, std::filesystem::path stateFolder)
    : mode_(mode), network_(network), decider_(&decider), calls_(calls), folder_(std::move(stateFolder)) {
    CreatePrivateFolders(folder_);
}

void ServiceContext::Ask(ServiceQuestion question, ServiceDecider::Answer onAnswer) {
    auto guarded = WhileAlive(std::move(onAnswer));
    // Reachability is judged when the question is asked; a network lost afterwards does not change
    // the decider's answer.
    if (IsOffline()) {
        // Posted instead of called directly, so callers see the same order of events online and
        // offline.
        engine::MainThreadQueue::Post([guarded] { guarded(ServiceAnswer::Unreachable()); });
        return;
    }
    decider_->Decide(question, guarded);
}

void ServiceContext::Later(std::function<void()> task) { engine::MainThreadQueue::Post(WhileAlive(std::move(task))); }

JsonStateFile ServiceContext::StateFile(const std::string& fileName, std::string what) const {
    return JsonStateFile(StatePath(fileName), std::move(what));
}

std::filesystem::path ServiceContext::StatePath(const std::string& fileName) const { return folder_ / fileName; }

}  // namespace platform
