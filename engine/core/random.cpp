/*
 * Turns a 32-bit seed into four words of generator state and derives integers, floats and points
 * from its output. Every result comes from NextUInt, so the number and order of draws decide what
 * a seeded run produces. The Random functions forward to one shared generator, which takes no
 * lock.
 */
#include "engine/core/random.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void Rng::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (uint32_t& s : s_) s = SplitMix(state);
    // An all-zero state would produce zeros forever, since the step only shifts, rotates and xors.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextUInt() {
    // The result and t both use s_[1] before the xors below change it.
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Rng::Range(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps the subtraction from overflowing; the full int range gives a span of
    // 2^32 - 1.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased over any span.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span, the number of low values to reject. For span 6 it is 4, so a low
        // word of 0 to 3 draws again. It is below span, so the outer test skips the division in
        // most cases for small spans.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

// Keeps 24 bits, which a float holds exactly; the largest, 16777215, maps to 1.
float Rng::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Rng::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Rng::insideUnitCircle() {
    // The square root evens out the area: a draw of 0.25 gives radius 0.5, and that circle holds a
    // quarter of the disc.
    const float r = std::sqrt(value());
    const float angle = value() * 2.0f * Mathf::PI;
    return Vector2(r * std::cos(angle), r * std::sin(angle));
}

Vector3 Rng::onUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z gives uniform points.
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Rng::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Rng& Random::engineGenerator() {
    static Rng rng(0x5EED);
    return rng;
}

void Random::InitState(uint32_t seed) { engineGenerator().Seed(seed); }
int Random::Range(int min, int max) { return engineGenerator().Range(min, max); }
float Random::Range(float min, float max) { return engineGenerator().Range(min, max); }
float Random::value() { return engineGenerator().value(); }
Vector2 Random::insideUnitCircle() { return engineGenerator().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return engineGenerator().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return engineGenerator().onUnitSphere(); }
// Advances the shared generator by one draw, so creating a generator shifts later shared results.
Rng Random::NewGenerator() { return Rng(engineGenerator().NextUInt()); }

}  // namespace engine
