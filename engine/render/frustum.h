#pragma once
// The six planes of a view-projection (GL clip space) for box tests. Shared by the renderer's culling
// and the VisibilitySystem so both agree on what a camera sees.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/bounds.h"

namespace engine {

struct Frustum {
    std::array<glm::vec4, 6> planes{};  // xyz normal pointing inside, w distance

    static Frustum fromMatrix(const glm::mat4& viewProjection);
    // Conservative: true when the box may be inside (never false for a visible box).
    bool intersects(const Bounds& b) const;
};

}  // namespace engine
