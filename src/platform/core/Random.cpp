#include "platform/core/Random.h"

namespace Platform {

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(generator_);
}

float Random::Range(float min, float max)
{
    // Scale a 32-bit draw over its full span so both ends can come up.
    const double unit = static_cast<double>(generator_() - std::mt19937::min()) /
        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

} // namespace Platform
