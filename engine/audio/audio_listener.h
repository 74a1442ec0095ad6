// What hears the mix: one volume over every sound and a pause that holds them all. A scene
// may carry the component (on its camera); the volume and pause belong to the running world.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);  // 0..1 and above; negative reads as 0
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
