#include "engine/render/frustum.h"

namespace engine {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Gribb & Hartmann: planes are sums and differences of the matrix rows.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane normal.
        const glm::vec3 v(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                          p.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(glm::vec3(p), v) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
