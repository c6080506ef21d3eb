/*
 * Advances one 64-bit state per raw draw and derives integer and float ranges from it, so equal
 * seeds and an equal order of calls give equal results.
 */
#include "engine/core/random.h"

namespace engine {

void Random::reseed(std::uint64_t seed) {
    state_ = seed;
}

std::uint64_t Random::next() {
    // splitmix64: tiny, fast, well distributed and identical everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 6 the limit is UINT64_MAX - 3, a multiple of 6, so the top four values are
    // redrawn.
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // The top 24 bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace engine
