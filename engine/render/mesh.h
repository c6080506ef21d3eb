#pragma once
// CPU geometry shared between renderers through std::shared_ptr. The renderer uploads it to the GPU
// the first time it draws it and again whenever version() changes, so a mesh can be built, edited and
// used for bounds with no graphics context at all.
//
// The builders make low-poly, flat-shaded parts: every face has its own vertices and face normal, and
// everything is centred on the origin. Build a part once and share the pointer: renderers that share a
// mesh (and a material look) are drawn together in one instanced draw call. Triangles wind counter-clockwise
// around their outward normal (right-hand rule). Face order for per-face colours: +x, -x, +y, -y, +z, -z.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

enum class Axis { X, Y, Z };

class Mesh {
public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    Mesh(const Mesh& other);  // a copy gets its own id
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Write access marks the mesh changed (new bounds, upload again on the next draw).
    std::vector<Vertex>& editVertices();
    std::vector<std::uint32_t>& editIndices();
    void setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    void clear();

    // Appends another mesh placed by a local transform; tint multiplies the appended vertex colours
    // (colouring one part of a merged model). A mirroring transform keeps the faces pointing out.
    void append(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& tint = glm::vec4(1.0f));
    // Adds one flat quad (a, b, c, d counter-clockwise around its normal) with uvs 0..1.
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color);
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    // Multiplies every vertex colour (recolouring a built part).
    void tint(const glm::vec4& color);

    const Bounds& bounds() const;  // local AABB, cached until the next edit
    size_t triangleCount() const { return indices_.size() / 3; }
    std::uint64_t id() const { return id_; }  // unique per mesh, never reused
    std::uint64_t version() const { return version_; }

    // ---- builders
    static std::shared_ptr<Mesh> box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
    static std::shared_ptr<Mesh> box(const glm::vec3& size, const std::array<glm::vec4, 6>& faceColors);
    // A cylinder along an axis, caps included. radiusTop != radiusBottom makes a truncated cone;
    // radiusTop = 0 a cone ("top" is the positive end of the axis).
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 12, Axis axis = Axis::Y,
                                          const glm::vec4& color = glm::vec4(1.0f));
    static std::shared_ptr<Mesh> cone(float radiusBottom, float radiusTop, float height, int segments = 12,
                                      Axis axis = Axis::Y, const glm::vec4& color = glm::vec4(1.0f));
    // A ramp in a box of the given size: the bottom is full, the top slopes from height 0 at -z up to the
    // full height at +z, where the face is vertical.
    static std::shared_ptr<Mesh> wedge(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
    // Horizontal plane on x/z facing +y, split into divisions x divisions quads; uvs span 0..1.
    static std::shared_ptr<Mesh> plane(const glm::vec2& size, int divisions = 1,
                                       const glm::vec4& color = glm::vec4(1.0f));
    // Upright quad on x/y facing -z, toward a camera that looks along +z; uv (0,0) bottom-left.
    static std::shared_ptr<Mesh> quad(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));
    // Flat-shaded latitude/longitude sphere.
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 12, int rings = 8,
                                        const glm::vec4& color = glm::vec4(1.0f));

    // One mesh from several parts, each placed by its local transform and optionally tinted.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 transform{1.0f};
        glm::vec4 tint{1.0f};
    };
    static std::shared_ptr<Mesh> merge(const std::vector<Part>& parts);
    // The bounds merge() would give, without its geometry: for worlds that never draw (headless runs),
    // where a big merged mesh only matters through its bounds.
    static std::shared_ptr<Mesh> mergeBounds(const std::vector<Part>& parts);

private:
    void touch();
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
};

// Local transform helper for merge(): translate, then rotate by Euler degrees (engine convention),
// then scale.
glm::mat4 partTransform(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                        const glm::vec3& scale = glm::vec3(1.0f));

}  // namespace engine
