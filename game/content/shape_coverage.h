#pragma once
// Anti-aliased shapes for painted textures: the signed distance to a rounded box and how much of a
// pixel a shape covers at that distance. Button faces, panels and dials of the HUD and the menus use it.
#include <algorithm>
#include <glm/glm.hpp>

namespace game::content {

// Signed distance from a pixel centre to a rounded box (negative inside).
inline float roundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - center) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The share of a pixel covered by a shape whose edge is `distance` pixels away (positive outside).
inline float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace game::content
