// Turns a held HUD button into two calls by name on a target: one when the touch goes down on it,
// one when it is released (the fire button: fire while held, stop on release).
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class HoldButtonRelay : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> target;
    std::string pressMethod;
    std::string releaseMethod;

    // Sent by the UI's touch routing.
    void OnPress(bool down) {
        const std::string& method = down ? pressMethod : releaseMethod;
        if (target && !method.empty()) target->SendMessage(method);
    }

    static void Describe(engine::TypeInfo<HoldButtonRelay>& t) {
        t.Field("target", &HoldButtonRelay::target)
            .Field("pressMethod", &HoldButtonRelay::pressMethod)
            .Field("releaseMethod", &HoldButtonRelay::releaseMethod)
            .Method("OnPress", &HoldButtonRelay::OnPress);
    }
};

}  // namespace game
