/*
 * Queues the questions that have a prompt and shows them one after another. Decide adds an entry
 * and calls ShowNext; a click comes back through Choose, which removes the front entry, closes its
 * panel, posts the reply and calls ShowNext again.
 */
#include "platform/services/user_panel_decider.h"

#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "platform/services/service_panel.h"

namespace platform {

UserPanelDecider::~UserPanelDecider() {
    if (engine::GameObject* panel = panel_.get()) engine::Destroy(panel);
}

void UserPanelDecider::Decide(const ServiceQuestion& question, Answer answer) {
    std::optional<ServicePrompt> prompt = PromptFor(question);
    if (!prompt) {
        others_.Decide(question, std::move(answer));
        return;
    }
    waiting_.push_back({nextId_++, std::move(*prompt), std::move(answer)});
    ShowNext();
}

void UserPanelDecider::ShowNext() {
    const engine::GameObject* open = panel_.get();
    if (waiting_.empty() || (open && !open->IsDestroying()) || !engine::World::Current()) return;
    const Waiter& next = waiting_.front();
    // The id ties a click to its decision: with 1 and 2 queued, a second click on panel 1 arrives
    // when 2 is at the front and is dropped.
    panel_ = OpenServicePanel(next.prompt, [this, alive = std::weak_ptr<int>(alive_), id = next.id](std::size_t choice) {
        if (!alive.expired()) Choose(id, choice);
    });
}

void UserPanelDecider::Choose(std::uint64_t id, std::size_t choice) {
    // Only the decision on show is answered, and once: a click that reaches a panel on its way out
    // finds its decision gone.
    if (waiting_.empty() || waiting_.front().id != id || choice >= waiting_.front().prompt.choices.size()) return;
    Waiter chosen = std::move(waiting_.front());
    waiting_.pop_front();
    if (engine::GameObject* panel = panel_.get()) engine::Destroy(panel);
    panel_ = nullptr;
    // The posted lambda owns the reply and the answer and does not touch the decider, which may be
    // gone by then.
    engine::MainThreadQueue::Post(
        [reply = std::move(chosen.answer), answer = chosen.prompt.choices[choice].answer] { reply(answer); });
    ShowNext();
}

}  // namespace platform
