#pragma once
// A small deterministic integer hash for procedural content: the same textures and scenery on every run
// and machine.
#include <cstdint>

namespace game::content {

inline std::uint32_t pixelHash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace game::content
