#pragma once
// Ray against a box given in an object's local space (hit tests of buttons and sliders without
// colliders). The affine inverse keeps the ray parameter, so for a unit-length world direction the
// returned distance is in world units.
#include <optional>

#include "engine/core/bounds.h"
#include "engine/core/ray.h"
#include "engine/core/transform.h"

namespace engine {

inline Ray toLocal(const Transform& t, const Ray& worldRay) {
    const glm::mat4 inv = glm::inverse(t.localToWorld());
    return Ray{glm::vec3(inv * glm::vec4(worldRay.origin, 1.0f)),
               glm::vec3(inv * glm::vec4(worldRay.direction, 0.0f))};
}

inline std::optional<float> raycastLocalBox(const Transform& t, const Bounds& local, const Ray& worldRay) {
    if (local.empty()) return std::nullopt;
    // A flat button (a quad) has no thickness; give the slab test a hair of depth.
    Bounds b = local;
    for (int i = 0; i < 3; ++i)
        if (b.max[i] - b.min[i] < 1e-4f) {
            b.min[i] -= 1e-4f;
            b.max[i] += 1e-4f;
        }
    float d = 0.0f;
    if (!b.intersectRay(toLocal(t, worldRay), d)) return std::nullopt;
    return d;
}

}  // namespace engine
