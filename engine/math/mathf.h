// Scalar helpers with the classic engine's semantics (angles in degrees, Sign(0) == 1, rounding
// half to even), so gameplay formulas read the same as they were designed.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float, as the classic engine defines it (not the machine epsilon).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    // Integer overloads are templates so that a mixed call such as Max(0, speed) picks the float
    // version instead of being ambiguous.
    static float Abs(float f) { return std::fabs(f); }
    template <std::integral T>
    static constexpr T Abs(T value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    template <std::integral T>
    static constexpr T Min(T a, T b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T>
    static constexpr T Max(T a, T b) { return a > b ? a : b; }

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour: Round(2.5) == 2, Round(-0.5) == -0.
    static float Round(float f) { return std::nearbyint(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    template <std::integral T>
    static constexpr T Clamp(T value, T min, T max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp that takes the short way round the circle.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Wraps t into [0, length); negative t wraps too (Repeat(-1, 3) == 2).
    static float Repeat(float t, float length);
    // Moves t back and forth between 0 and length.
    static float PingPong(float t, float length);
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target. The classic engine defaults deltaTime to the
    // frame delta; the math library has no clock, so every argument is explicit (pass
    // Mathf::Infinity for no speed limit). A zero deltaTime (paused game) keeps the value.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static bool Approximately(float a, float b);
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
