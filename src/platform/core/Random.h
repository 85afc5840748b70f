#pragma once

#include <cstdint>
#include <random>

namespace Platform {

/// Seedable random numbers (the --seed flag makes runs repeatable).
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : generator_(seed) { }
    void Seed(std::uint32_t seed) { generator_.seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937 generator_;
};

} // namespace Platform
