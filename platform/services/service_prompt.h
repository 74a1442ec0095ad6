// What the player is asked in user mode for one service decision: a title, a line naming the
// request and the choices, each with the answer it gives. Only the decisions a player makes on a
// phone (watch a video, buy, sign in, consent) have a prompt; the services answer the rest.
#pragma once

#include "platform/services/service_answer.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ServiceChoice {
    std::string label;
    ServiceAnswer answer;
};

struct ServicePrompt {
    std::string title;
    std::string text;
    std::vector<ServiceChoice> choices;
};

std::optional<ServicePrompt> PromptFor(const ServiceQuestion& question);

}  // namespace platform
