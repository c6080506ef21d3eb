#pragma once
// Colours are plain glm vectors: rgba in 0..1 (vec4), rgb (vec3) where alpha makes no sense. Helpers
// turn the hex codes of a palette into them.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// 0xRRGGBB with a separate alpha.
constexpr glm::vec4 rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// 0xRRGGBBAA.
constexpr glm::vec4 rgba(std::uint32_t hex) {
    return rgb(hex >> 8, static_cast<float>(hex & 0xFF) / 255.0f);
}

}  // namespace engine
