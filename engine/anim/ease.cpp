/*
 * Maps a clamped time fraction to a progress fraction through one of several curves. Each family
 * is written once as its "in" form; the "out" form is that curve turned around as 1 - in(1 - t),
 * and InOut joins the two halves.
 */
#include "engine/anim/ease.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

namespace {
// Runs the curve at double speed and half height, then mirrors it. With Quad, 0.25 gives Quad(0.5)
// / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float Sine(float t) { return 1 - std::cos(t * Mathf::PI / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
// The power alone would give 2^-10 at 0, not 0.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
}  // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return 1 - Sine(1 - t);
        case Ease::InOutSine: return InOut(t, Sine);
        case Ease::InQuad: return Quad(t);
        case Ease::OutQuad: return 1 - Quad(1 - t);
        case Ease::InOutQuad: return InOut(t, Quad);
        case Ease::InCubic: return Cubic(t);
        case Ease::OutCubic: return 1 - Cubic(1 - t);
        case Ease::InOutCubic: return InOut(t, Cubic);
        case Ease::InQuart: return Quart(t);
        case Ease::OutQuart: return 1 - Quart(1 - t);
        case Ease::InOutQuart: return InOut(t, Quart);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return 1 - Expo(1 - t);
        case Ease::InOutExpo: return InOut(t, Expo);
    }
    return t;
}

}  // namespace engine
