// Consent to personalised ads, asked once at start-up. UmpManager (services/) implements it; app/
// installs it. By default the answer is yes, at once, as where no consent is required.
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
};

}  // namespace game
