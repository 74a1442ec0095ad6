// User mode: a decision a player makes on a phone (watch a video, buy, sign in, consent) opens a
// modal panel, one at a time in the order asked, and the clicked choice is the answer, delivered
// on the next frame; `others` answers the decisions no player sees (the scripted queue).
#pragma once

#include "engine/core/object.h"
#include "platform/services/service_decider.h"
#include "platform/services/service_prompt.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {
class GameObject;
}

namespace platform {

class UserPanelDecider : public ServiceDecider {
public:
    explicit UserPanelDecider(ServiceDecider& others) : others_(others) {}
    ~UserPanelDecider() override;  // closes the open panel; the decisions still waiting get no answer

    UserPanelDecider(const UserPanelDecider&) = delete;
    UserPanelDecider& operator=(const UserPanelDecider&) = delete;

    void Decide(const ServiceQuestion& question, Answer answer) override;

    // Decisions on show or waiting for their turn.
    std::size_t Waiting() const { return waiting_.size(); }

private:
    struct Waiter {
        std::uint64_t id;
        ServicePrompt prompt;
        Answer answer;
    };

    // Opens the panel of the first waiting decision when none is open. Without a running world,
    // or when the open panel was destroyed by others (its world ended), the decision's panel opens
    // at the next decision.
    void ShowNext();
    void Choose(std::uint64_t id, std::size_t choice);

    ServiceDecider& others_;
    std::deque<Waiter> waiting_;  // the first is on show
    engine::Ptr<engine::GameObject> panel_;
    std::uint64_t nextId_ = 1;
    // Clicks on a panel that outlives its decider reach nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
