// Consent to personalised ads, asked once at start-up and shown again from the settings.
// UmpManager (services/) implements it; app/ installs it. By default the answer is yes, at once,
// as where no consent is required.
#pragma once

#include <functional>

#include "foundation/ports/port.h"

namespace game {

class AdConsent {
public:
    virtual ~AdConsent() = default;

    // Answers whether ads may be personalised; the start-up goes on either way.
    virtual void OnCheck(std::function<void(bool)> onAgree) {
        if (onAgree) onAgree(true);
    }
    // Consent applies to this player (the settings then offer the form again).
    virtual bool isEU() const { return false; }
    // The consent form again; `callback` runs once the player dismisses it.
    virtual void Show(std::function<void()> callback) {
        if (callback) callback();
    }
};

}  // namespace game
