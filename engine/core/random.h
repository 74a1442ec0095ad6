// Uniform random numbers. One engine generator (seeded by --seed or by tests) and generators
// owned by components, each seeded from the engine's, so that a seeded run repeats exactly.
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <cstdint>

namespace engine {

// xoshiro128**: small, fast and good enough for games.
class Rng {
public:
    explicit Rng(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    uint32_t NextUInt();
    // An integer in [min, max); `min` when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    float value();  // [0, 1], both ends included
    Vector2 insideUnitCircle();  // uniform by area
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

private:
    uint32_t s_[4];
};

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // A fresh generator seeded from the engine's.
    static Rng NewGenerator();
    static Rng& engineGenerator();
};

}  // namespace engine
