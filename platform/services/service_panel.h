// The modal panel of user mode, standing in for the phone's own dialogs: a title, the request and
// a row of buttons. It has its own UI root and UI camera, drawn above every other camera, on a
// layer and at a place of its own, so no game screen sees it or needs to know of it; a backdrop
// over the whole screen takes the touches meant for the game below. It lives in the persistent
// scene, so a scene load leaves it open and working.
#pragma once

#include "platform/services/service_prompt.h"

#include <cstddef>
#include <functional>

namespace engine {
class GameObject;
}

namespace platform {

inline constexpr const char* kServicePanelName = "Service Panel";
inline constexpr int kServicePanelLayer = 31;
inline constexpr float kServicePanelCameraDepth = 100;

// Opens a panel for `prompt` in the running world; a click on a choice calls `onChoice` with its
// index (the caller closes the panel by destroying the object returned).
engine::GameObject* OpenServicePanel(const ServicePrompt& prompt, std::function<void(std::size_t choice)> onChoice);

}  // namespace platform
