#pragma once
// The one seeded random generator of a world (--seed). Deterministic across platforms: the draws are
// our own arithmetic on a 64-bit generator, not the standard library's distributions.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // The whole state: reseed(state()) carries on with the same draws.
    std::uint64_t state() const { return state_; }

    std::uint64_t next();  // raw 64 bits
    // Uniform integer in [a, b): a included, b excluded; gives a when b <= a.
    int range(int a, int b);
    // Uniform float in [a, b] (both ends included), as scene scripts expect of float ranges.
    float range(float a, float b);
    float value();  // [0, 1]

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
