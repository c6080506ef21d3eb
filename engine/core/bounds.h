#pragma once
// Axis-aligned bounding box. An empty box (min > max) grows with the first point it is given.
#include <glm/glm.hpp>
#include <limits>

namespace engine {

struct Ray;

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    Bounds() = default;
    Bounds(const glm::vec3& mn, const glm::vec3& mx) : min(mn), max(mx) {}
    static Bounds fromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    glm::vec3 extents() const { return size() * 0.5f; }

    void encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& b) const {
        return !empty() && !b.empty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
               max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
    }

    // The box around this box after a transform (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
    // Slab test; on a hit, distance along the ray to the entry point (0 when the origin is inside).
    bool intersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
