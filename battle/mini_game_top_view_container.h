// The mini game's countdown on the battle HUD: counts the data file's mini-game time down on the
// physics step (so a paused battle stops it) and calls its listener once when the time is up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"

namespace game {

class MiniGameTopViewContainer : public engine::Behaviour {
public:
    static constexpr float kRedBelowSeconds = 20;

    engine::Ptr<engine::UILabel> timmerLabel;
    float currentTime = 0;
    bool isStartTimmer = false;
    std::function<void()> eventListenerFunction;

    void Init(std::function<void()> callback);
    void ResetTimmer();
    void StartTimmer() { isStartTimmer = true; }
    void PauseTimmer() { isStartTimmer = false; }

    // "mm:ss", or "ss" under a minute.
    static std::string ClockText(float secondsLeft);

    static void Describe(engine::TypeInfo<MiniGameTopViewContainer>& t) {
        t.Field("timmerLabel", &MiniGameTopViewContainer::timmerLabel)
            .Method("StartTimmer", &MiniGameTopViewContainer::StartTimmer)
            .Method("PauseTimmer", &MiniGameTopViewContainer::PauseTimmer);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace game
