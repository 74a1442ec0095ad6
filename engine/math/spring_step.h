// One step of the critically damped spring shared by the SmoothDamp functions.
#pragma once

#include <algorithm>

namespace engine::detail {

struct SpringStep {
    float smoothTime;
    float omega;
    float decay;  // a cheap approximation of exp(-omega * deltaTime), good enough for a spring

    SpringStep(float smoothTime, float deltaTime)
        : smoothTime(std::max(0.0001f, smoothTime)), omega(2.0f / this->smoothTime) {
        float x = omega * deltaTime;
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

}  // namespace engine::detail
