/*
 * Transforms boxes and tests rays against them. Both operations handle an empty box first, because
 * its inverted limits would give meaningless results.
 */
#include "engine/core/bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ray.h"

namespace engine {

Bounds Bounds::transformed(const glm::mat4& m) const {
    if (empty()) return {};
    // Arvo's method: the new extents are the absolute matrix times the old extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 ne(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) ne[row] += std::abs(m[col][row]) * e[col];
    return {c - ne, c + ne};
}

bool Bounds::intersectRay(const Ray& ray, float& distance) const {
    if (empty()) return false;
    // Starting at zero rejects boxes wholly behind the origin.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        // A ray parallel to this slab can't be divided by d; it misses unless its origin lies
        // between the two planes.
        if (std::abs(d) < 1e-12f) {
            if (o < min[i] || o > max[i]) return false;
            continue;
        }
        float t0 = (min[i] - o) / d;
        float t1 = (max[i] - o) / d;
        // A negative direction meets the max plane first.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

}  // namespace engine
