/*
 * Hands out prepared answers first in, first out, with a separate queue for each decision, and
 * falls back to success when a queue is empty.
 */
#include "platform/services/scripted_decider.h"

#include "engine/core/main_thread_queue.h"

#include <stdexcept>

namespace platform {

namespace {
std::size_t Index(ServiceDecision decision) {
    auto index = static_cast<std::size_t>(decision);
    // Size is the count of decisions and not one of them, and it is also a question's default, so
    // a question left unset throws here.
    if (index >= static_cast<std::size_t>(ServiceDecision::Size)) throw std::out_of_range("not a service decision");
    return index;
}
}  // namespace

void ScriptedDecider::Queue(ServiceDecision decision, ServiceAnswer answer) {
    queues_[Index(decision)].push_back(std::move(answer));
}

std::size_t ScriptedDecider::Pending(ServiceDecision decision) const { return queues_[Index(decision)].size(); }

void ScriptedDecider::Clear() {
    for (auto& queue : queues_) queue.clear();
}

void ScriptedDecider::Decide(const ServiceQuestion& question, Answer answer) {
    auto& queue = queues_[Index(question.decision)];
    ServiceAnswer next = ServiceAnswer::Succeed();
    if (!queue.empty()) {
        next = std::move(queue.front());
        queue.pop_front();
    }
    // The entry has already left the queue, so a silent answer is used up by one question like any
    // other.
    if (next.kind == AnswerKind::NeverAnswers) return;
    // The chosen answer travels with the task, so a later Clear or Queue does not change it.
    engine::MainThreadQueue::Post([answer = std::move(answer), next = std::move(next)] { answer(next); });
}

}  // namespace platform
