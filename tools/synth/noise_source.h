// tools/synth/noise_source.h: white noise from a fixed seed (PCG32), so every build writes the same
// bytes; the standard library's distributions may differ between library versions.
#pragma once

#include <cstdint>

namespace tools {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 6364136223846793005ull + 1442695040888963407ull) {}

    // Uniform in [-1, 1).
    double Next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<std::uint32_t>(old >> 59u);
        std::uint32_t value = (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
        return value / 2147483648.0 - 1.0;
    }

private:
    std::uint64_t state_;
};

}  // namespace tools
