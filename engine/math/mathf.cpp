/*
 * Wraps, blends and steps scalars and angles. The angle functions rest on DeltaAngle and that on
 * Repeat, so a change to the wrapping reaches them too. SmoothDamp carries its state between calls
 * in the caller's currentVelocity.
 */
#include "engine/math/mathf.h"

#include "engine/math/spring_step.h"

namespace engine {

float Mathf::Repeat(float t, float length) {
    // floor rounds down, so -1 with length 3 becomes -1 + 3 = 2; the clamp absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by at most 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    detail::SpringStep spring(smoothTime, deltaTime);
    float maxChange = maxSpeed * spring.smoothTime;
    // Capping the offset caps the speed. The spring then chases a nearer target, while
    // originalTarget keeps the real one for the overshoot test below.
    float change = Clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;

    float temp = (currentVelocity + spring.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - spring.omega * temp) * spring.decay;
    float output = target + (change + temp) * spring.decay;

    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Landed on or past the target: stop there. (Dividing the zero offset by deltaTime, as
        // the classic engine does, turns a paused frame's velocity into NaN.)
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The absolute term lets two zeros compare equal: their relative tolerance is 0, which the
    // strict comparison would reject.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine
