/*
 * Runs one countdown: Init stores the listener and ResetTimmer loads the full time, stopped and in
 * white; after StartTimmer, FixedUpdate lowers currentTime, redraws the label and calls the
 * listener at zero.
 */
#include "battle/mini_game_top_view_container.h"

#include <algorithm>
#include <cmath>

#include "foundation/data/game_data_base.h"
#include "foundation/util/number_format.h"

namespace game {

// 65.4 seconds gives 1 and 5, so 01:05; 59.9 gives 0 minutes and shows just 59.
std::string MiniGameTopViewContainer::ClockText(float secondsLeft) {
    const int minutes = static_cast<int>(std::floor(secondsLeft / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(secondsLeft, 60.0f)));
    const std::string secondsText = NumberFormat::Format(seconds, "00");
    return minutes <= 0 ? secondsText : NumberFormat::Format(minutes, "00") + ":" + secondsText;
}

void MiniGameTopViewContainer::Init(std::function<void()> callback) {
    eventListenerFunction = std::move(callback);
    ResetTimmer();
}

void MiniGameTopViewContainer::ResetTimmer() {
    const int total = GameDataBase::GetInstance().miniGameTime;
    if (timmerLabel) {
        timmerLabel->SetText(NumberFormat::Format(total / 60, "00") + ":" + NumberFormat::Format(total % 60, "00"));
        timmerLabel->SetColor(engine::Color::white());
    }
    isStartTimmer = false;
    currentTime = static_cast<float>(total);
}

void MiniGameTopViewContainer::FixedUpdate() {
    if (!isStartTimmer) return;
    currentTime = std::max(0.0f, currentTime - engine::Time::deltaTime());
    if (timmerLabel) {
        timmerLabel->SetText(ClockText(currentTime));
        if (currentTime < kRedBelowSeconds) timmerLabel->SetColor(engine::Color(1, 0, 0, 1));
    }
    if (currentTime > 0) return;
    // The flag drops before the callback, so a listener that resets and restarts the timer keeps
    // its new state.
    isStartTimmer = false;
    if (eventListenerFunction) eventListenerFunction();
}

}  // namespace game
