// The full-screen loading overlay that covers an asynchronous step (a purchase, a cloud save, a
// video). Its owner shows and hides its object; an overlay left up hides itself after
// Common::LoadingWaitingTime seconds of game time, counted afresh for each showing.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"

namespace game {

class LoadingTopPanel : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/LoadingTopPanel";

    float showLoadingTimer = 0;
    // Runs once when the overlay hides itself on its timeout.
    std::function<void()> closeCallback;

    static void Describe(engine::TypeInfo<LoadingTopPanel>& t) {
        t.Field("showLoadingTimer", &LoadingTopPanel::showLoadingTimer);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
};

}  // namespace game
