// Easing curves for timed tweens: fraction of the way done (0..1) for a fraction of the time.
#pragma once

#include "engine/core/enum_names.h"

namespace engine {

ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo)

// `t` is clamped to 0..1; every curve gives 0 at 0 and 1 at 1 and stays within them.
float Evaluate(Ease ease, float t);

}  // namespace engine
