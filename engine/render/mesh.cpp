/*
 * Stores triangle meshes as a vertex list and an index list, and builds simple solids into them.
 * The solid builders pass faces to two helpers that append unshared corners with one normal per
 * face, so shading is flat and edges stay hard. Edits go through touch(), which advances the
 * version and marks the cached box stale, and bounds() rebuilds that box when next asked. append()
 * is the joining step behind merge() and cone(), while mergeBounds() works out only the box and
 * leaves the lists empty. Finish writing through an edit reference before calling bounds().
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif

#include "engine/core/transform.h"

namespace engine {

namespace {

// The first id is 1, so 0 is never handed out short of wrap-around. The atomic counter keeps ids
// distinct when meshes are made on several threads.
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

constexpr float kPi = 3.14159265358979f;

// Builders emit faces of convex solids: the winding is chosen so that the face normal points away
// from a point inside the solid, which keeps every builder's winding right without per-face care.
void addConvexFace(Mesh& m, std::initializer_list<glm::vec3> pts, std::initializer_list<glm::vec2> uvs,
                   const glm::vec4& color, const glm::vec3& inside) {
    // Working copies, because the corners may have to be reversed below. There must be at least
    // three points, in order around the face, and one uv for each.
    std::vector<glm::vec3> p(pts);
    std::vector<glm::vec2> t(uvs);
    glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    // If the first three corners of a quad lie on one line, they give no normal, but the other
    // triangle (0, 2, 3) still may.
    if (p.size() == 4 && glm::dot(n, n) < 1e-14f) n = glm::cross(p[2] - p[0], p[3] - p[0]);
    // The limit applies to the squared length, so a cross product shorter than 1e-7 counts as
    // nothing. A square with sides of 3e-4 gives 9e-8 and is dropped, so very small solids have to
    // be built larger and scaled down.
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a cone's tip)
    glm::vec3 centroid(0.0f);
    for (auto& q : p) centroid += q;
    centroid /= static_cast<float>(p.size());
    // A negative dot product means the normal points towards the inside point. Points and uvs are
    // reversed together so that each corner keeps its own uv.
    if (glm::dot(n, centroid - inside) < 0.0f) {
        std::reverse(p.begin(), p.end());
        std::reverse(t.begin(), t.end());
        n = -n;
    }
    n = glm::normalize(n);
    auto& v = m.editVertices();
    auto& idx = m.editIndices();
    const auto base = static_cast<std::uint32_t>(v.size());
    for (size_t i = 0; i < p.size(); ++i) v.push_back({p[i], n, color, t[i]});
    // A fan around the first corner: a triangle gives (0, 1, 2), a quad (0, 1, 2) and (0, 2, 3).
    // This covers the face correctly only if it is convex.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        idx.push_back(base);
        idx.push_back(base + static_cast<std::uint32_t>(i));
        idx.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
}

// One box-like face seen from outside: right = normal x up; uv (0,0) at the bottom-left.
void addFacingQuad(Mesh& m, const glm::vec3& c, const glm::vec3& n, const glm::vec3& up, float halfRight,
                   float halfUp, const glm::vec4& color) {
    // n and up must be unit length and perpendicular, or the quad comes out skewed or the wrong
    // size. For n = +x and up = +y, right is +z.
    const glm::vec3 r = glm::cross(n, up) * halfRight;
    const glm::vec3 u = up * halfUp;
    auto& v = m.editVertices();
    auto& idx = m.editIndices();
    const auto base = static_cast<std::uint32_t>(v.size());
    // bottom-left, top-left, top-right, bottom-right: counter-clockwise around n (right-hand rule)
    v.push_back({c - r - u, n, color, {0.0f, 0.0f}});
    v.push_back({c - r + u, n, color, {0.0f, 1.0f}});
    v.push_back({c + r + u, n, color, {1.0f, 1.0f}});
    v.push_back({c + r - u, n, color, {1.0f, 0.0f}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
}

// Pure rotations with determinant +1, so append() keeps the winding when it applies them.
glm::mat4 axisFromY(Axis axis) {
    switch (axis) {
        case Axis::X:
            return glm::rotate(glm::mat4(1.0f), -kPi / 2.0f, glm::vec3(0, 0, 1));  // +y -> +x
        case Axis::Z:
            return glm::rotate(glm::mat4(1.0f), kPi / 2.0f, glm::vec3(1, 0, 0));  // +y -> +z
        case Axis::Y:
            break;
    }
    return glm::mat4(1.0f);
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId()) {}

// A copy is a mesh of its own, so it takes a new id. The version and the cached box are not
// carried over, which means a copy of a mergeBounds() result does not inherit its box.
Mesh::Mesh(const Mesh& other) : vertices_(other.vertices_), indices_(other.indices_), id_(nextMeshId()) {}

// The id together with the version identifies one state of the data. The box is only marked stale
// here, so a run of edits costs one rebuild at the next bounds() call.
void Mesh::touch() {
    ++version_;
    boundsDirty_ = true;
}

// The change is recorded before the caller writes. If bounds() is called while the reference is
// still in use, later writes leave the cached box out of date, so fetch the reference again for
// further edits.
std::vector<Vertex>& Mesh::editVertices() {
    touch();
    return vertices_;
}

std::vector<std::uint32_t>& Mesh::editIndices() {
    touch();
    return indices_;
}

void Mesh::setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    touch();
}

void Mesh::clear() {
    vertices_.clear();
    indices_.clear();
    touch();
}

// Const for the caller, yet the first call after an edit writes the cache, so that call must not
// run at the same time as another on the same mesh. Vertices count whether or not an index uses
// them, and an empty mesh gives a default Bounds.
const Bounds& Mesh::bounds() const {
    if (boundsDirty_) {
        bounds_ = Bounds();
        for (const Vertex& v : vertices_) bounds_.encapsulate(v.position);
        boundsDirty_ = false;
    }
    return bounds_;
}

// The part must be another mesh: adding vertices can reallocate the list that the loop is reading.
void Mesh::append(const Mesh& part, const glm::mat4& transform, const glm::vec4& tint) {
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
    // a normal along (1, 1, 0) becomes (0.5, 1, 0) before normalizing, as the stretched surface
    // needs.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Read before any vertex is added, since the part's indices count from its own first vertex.
    // After 24 existing vertices, its index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // No exact reserve here: appending many parts one by one must grow geometrically, not copy the
    // whole mesh at every part (merge() reserves the total once).
    for (const Vertex& v : part.vertices_) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // If the transformed normal is zero or not a number, the comparison is false and the
        // part's own normal is kept, which avoids dividing by zero.
        out.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
        out.color = v.color * tint;
        vertices_.push_back(out);
    }
    // Written as i + 2 < size so that an empty list cannot underflow and one or two leftover
    // indices are ignored.
    for (size_t i = 0; i + 2 < part.indices_.size(); i += 3) {
        // A mirroring transform flips the winding; swap two corners to keep faces pointing out.
        indices_.push_back(base + part.indices_[i]);
        indices_.push_back(base + part.indices_[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + part.indices_[mirrored ? i + 1 : i + 2]);
    }
    touch();
}

void Mesh::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec4& color) {
    // The corner order decides the front, unlike in the solid builders. a (0,0,0), b (1,0,0), c
    // (1,1,0) face +z. The normal ignores d, so the four points should lie in one plane. A
    // degenerate a, b, c gets an upward normal.
    glm::vec3 n = glm::cross(b - a, c - a);
    n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, n, color, {0, 0}});
    vertices_.push_back({b, n, color, {1, 0}});
    vertices_.push_back({c, n, color, {1, 1}});
    vertices_.push_back({d, n, color, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    touch();
}

// The winding is taken as given, with the same upward fallback normal as addQuad().
void Mesh::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, n, color, {0, 0}});
    vertices_.push_back({b, n, color, {1, 0}});
    vertices_.push_back({c, n, color, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
    touch();
}

// Multiplies into the stored colours, alpha included, so repeated calls add up: 0.5 applied twice
// leaves 0.25.
void Mesh::tint(const glm::vec4& color) {
    for (Vertex& v : vertices_) v.color *= color;
    touch();
}

// ---------------------------------------------------------------- builders

std::shared_ptr<Mesh> Mesh::box(const glm::vec3& size, const glm::vec4& color) {
    return box(size, {color, color, color, color, color, color});
}

std::shared_ptr<Mesh> Mesh::box(const glm::vec3& size, const std::array<glm::vec4, 6>& faceColors) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // The colours go in the order +x, -x, +y, -y, +z, -z. Each face has four corners of its own,
    // 24 in all, so neighbouring faces can differ in normal and colour.
    addFacingQuad(*m, X * h.x, X, Y, h.z, h.y, faceColors[0]);
    addFacingQuad(*m, -X * h.x, -X, Y, h.z, h.y, faceColors[1]);
    addFacingQuad(*m, Y * h.y, Y, Z, h.x, h.z, faceColors[2]);
    addFacingQuad(*m, -Y * h.y, -Y, Z, h.x, h.z, faceColors[3]);
    addFacingQuad(*m, Z * h.z, Z, Y, h.x, h.y, faceColors[4]);
    addFacingQuad(*m, -Z * h.z, -Z, Y, h.x, h.y, faceColors[5]);
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments, Axis axis,
                                     const glm::vec4& color) {
    return cone(radius, radius, height, segments, axis, color);
}

std::shared_ptr<Mesh> Mesh::cone(float radiusBottom, float radiusTop, float height, int segments, Axis axis,
                                 const glm::vec4& color) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    Mesh y;  // built along +y, then turned onto the axis
    const float h = height * 0.5f;
    const glm::vec3 inside(0.0f);
    auto ring = [&](float r, float yy, int i) {
        // The last side ends at i = segments, a full turn. Its corners lie where the first ones do
        // but carry u = 1 instead of 0, so the texture does not run backwards across the seam.
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(r * std::cos(a), yy, r * std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 b0 = ring(radiusBottom, -h, i), b1 = ring(radiusBottom, -h, i + 1);
        const glm::vec3 t0 = ring(radiusTop, h, i), t1 = ring(radiusTop, h, i + 1);
        // At a zero radius both ring points coincide in the tip, so the side is a triangle. A quad
        // there would carry a second triangle without area.
        if (radiusTop <= 0.0f)
            addConvexFace(y, {b0, b1, t0}, {{u0, 0}, {u1, 0}, {u0, 1}}, color, inside);
        else if (radiusBottom <= 0.0f)
            addConvexFace(y, {b0, t1, t0}, {{u0, 0}, {u1, 1}, {u0, 1}}, color, inside);
        else
            addConvexFace(y, {b0, b1, t1, t0}, {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, color, inside);
        // Cap uvs map the rim to a circle of radius 0.5 around (0.5, 0.5), so angle 0 lands on (1,
        // 0.5). The caps are built one slice per side.
        const glm::vec2 c0(0.5f + 0.5f * std::cos(2 * kPi * u0), 0.5f + 0.5f * std::sin(2 * kPi * u0));
        const glm::vec2 c1(0.5f + 0.5f * std::cos(2 * kPi * u1), 0.5f + 0.5f * std::sin(2 * kPi * u1));
        if (radiusBottom > 0.0f)
            addConvexFace(y, {glm::vec3(0, -h, 0), b0, b1}, {{0.5f, 0.5f}, c0, c1}, color, inside);
        if (radiusTop > 0.0f)
            addConvexFace(y, {glm::vec3(0, h, 0), t0, t1}, {{0.5f, 0.5f}, c0, c1}, color, inside);
    }
    auto m = std::make_shared<Mesh>();
    m->append(y, axisFromY(axis));
    return m;
}

std::shared_ptr<Mesh> Mesh::wedge(const glm::vec3& size, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Cross-section in (z, y): back-bottom, front-bottom, front-top.
    const glm::vec3 lbb(-h.x, -h.y, -h.z), lfb(-h.x, -h.y, h.z), lft(-h.x, h.y, h.z);
    const glm::vec3 rbb(h.x, -h.y, -h.z), rfb(h.x, -h.y, h.z), rft(h.x, h.y, h.z);
    // The centroid of the triangular cross-section. The origin would not do: it lies on the slope
    // itself, where the test in addConvexFace() gives about zero and cannot tell outside from
    // inside.
    const glm::vec3 inside(0.0f, -h.y / 3.0f, h.z / 3.0f);
    addConvexFace(*m, {lbb, rbb, rfb, lfb}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, inside);  // bottom
    addConvexFace(*m, {lfb, rfb, rft, lft}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, inside);  // front
    addConvexFace(*m, {lbb, rbb, rft, lft}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, inside);  // slope
    addConvexFace(*m, {lbb, lfb, lft}, {{0, 0}, {1, 0}, {1, 1}}, color, inside);               // left
    addConvexFace(*m, {rbb, rfb, rft}, {{0, 0}, {1, 0}, {1, 1}}, color, inside);               // right
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(const glm::vec2& size, int divisions, const glm::vec4& color) {
    // At least one cell, since the count is a divisor below.
    divisions = std::max(divisions, 1);
    auto m = std::make_shared<Mesh>();
    const float cw = size.x / static_cast<float>(divisions), cd = size.y / static_cast<float>(divisions);
    for (int i = 0; i < divisions; ++i)
        for (int j = 0; j < divisions; ++j) {
            // The centre of cell (i, j), with the plane centred on the origin. For size 10 and 5
            // divisions a cell is 2 wide and the first centre is at -5 + 1 = -4.
            const glm::vec3 c(-size.x * 0.5f + cw * (static_cast<float>(i) + 0.5f), 0.0f,
                              -size.y * 0.5f + cd * (static_cast<float>(j) + 0.5f));
            const auto base = static_cast<std::uint32_t>(m->vertices().size());
            addFacingQuad(*m, c, {0, 1, 0}, {0, 0, 1}, cw * 0.5f, cd * 0.5f, color);
            // uvs across the whole plane rather than per cell
            auto& v = m->editVertices();
            // Replaces the 0 to 1 uvs that addFacingQuad() gave the four new corners. For a width
            // of 10, x = -5 gives u = 0 and x = 5 gives u = 1. Both sizes must be nonzero.
            for (std::uint32_t k = base; k < base + 4; ++k)
                v[k].uv = {(v[k].position.x + size.x * 0.5f) / size.x,
                           (v[k].position.z + size.y * 0.5f) / size.y};
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::quad(const glm::vec2& size, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    // Faces -z with +x as its right, so uv (0, 0) is at the corner with the lowest x and y.
    addFacingQuad(*m, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f, color);
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings, const glm::vec4& color) {
    segments = std::max(segments, 3);
    // Two rings at least, so that the top and bottom rows are different rows and each can close at
    // its own pole.
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    auto point = [&](int ring, int seg) {
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // from the top
        const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                         radius * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                            d = point(r + 1, s);
            const float u0 = static_cast<float>(s) / static_cast<float>(segments);
            const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const float v0 = 1.0f - static_cast<float>(r) / static_cast<float>(rings);
            const float v1 = 1.0f - static_cast<float>(r + 1) / static_cast<float>(rings);
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so those
            // rows use triangles. With 8 segments and 4 rings that makes 8 + 8 triangles plus 2
            // rows of 8 quads, 48 triangles in all.
            if (r == 0)
                addConvexFace(*m, {a, c, d}, {{u0, v0}, {u1, v1}, {u0, v1}}, color, glm::vec3(0.0f));
            else if (r == rings - 1)
                addConvexFace(*m, {a, b, d}, {{u0, v0}, {u1, v0}, {u0, v1}}, color, glm::vec3(0.0f));
            else
                addConvexFace(*m, {a, b, c, d}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, color,
                              glm::vec3(0.0f));
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::merge(const std::vector<Part>& parts) {
    auto m = std::make_shared<Mesh>();
    size_t vertices = 0, indices = 0;
    // Totals first, so that the appends below fill reserved storage without reallocating. Parts
    // with a null mesh are skipped in both passes.
    for (const Part& p : parts)
        if (p.mesh) {
            vertices += p.mesh->vertices_.size();
            indices += p.mesh->indices_.size();
        }
    m->vertices_.reserve(vertices);
    m->indices_.reserve(indices);
    for (const Part& p : parts)
        if (p.mesh) m->append(*p.mesh, p.transform, p.tint);
    return m;
}

// The result has no vertices or indices, just a preset box, and tints play no part. Any later edit
// marks the box stale, and bounds() would then rebuild it from the lists and lose it.
std::shared_ptr<Mesh> Mesh::mergeBounds(const std::vector<Part>& parts) {
    auto m = std::make_shared<Mesh>();
    // The matrix times (position, 1) as glm computes it, column by column in the same order (the
    // fourth column times 1 is itself): the same box to the bit at a part of the cost (a headless
    // start-up builds it over a quarter of a million vertices).
    Bounds b;
#ifdef __SSE2__
    // Four lanes at once (the fourth is not read): the same single-precision products and sums, and
    // min/max with glm's choice between equal or unordered values, so the same box to the bit.
    __m128 lo = _mm_set1_ps(b.min.x), hi = _mm_set1_ps(b.max.x);
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        const glm::mat4& t = p.transform;
        // Unaligned loads, because a glm::mat4 need not start on a 16-byte boundary.
        const __m128 c0 = _mm_loadu_ps(&t[0][0]), c1 = _mm_loadu_ps(&t[1][0]), c2 = _mm_loadu_ps(&t[2][0]),
                     c3 = _mm_loadu_ps(&t[3][0]);
        for (const Vertex& v : p.mesh->vertices_) {
            // The grouping (x + y) + (z + translation) must match the scalar branch, since float
            // addition rounds differently in another order.
            const __m128 q = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(v.position.x)),
                                                   _mm_mul_ps(c1, _mm_set1_ps(v.position.y))),
                                        _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(v.position.z)), c3));
            // When q is not a number the second operand is returned, so such a vertex leaves the
            // box unchanged. Swapping the operands would let it in.
            lo = _mm_min_ps(q, lo);  // q < lo ? q : lo, as glm::min(lo, q)
            hi = _mm_max_ps(q, hi);  // q > hi ? q : hi, as glm::max(hi, q)
        }
    }
    // _mm_store_ps needs a 16-byte aligned target, hence the alignas.
    alignas(16) float mn[4], mx[4];
    _mm_store_ps(mn, lo);
    _mm_store_ps(mx, hi);
    b = Bounds({mn[0], mn[1], mn[2]}, {mx[0], mx[1], mx[2]});
#else
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        const glm::mat4& t = p.transform;
        for (const Vertex& v : p.mesh->vertices_) {
            const float x = v.position.x, y = v.position.y, z = v.position.z;
            for (int r = 0; r < 3; ++r) {
                const float q = (t[0][r] * x + t[1][r] * y) + (t[2][r] * z + t[3][r]);
                b.min[r] = q < b.min[r] ? q : b.min[r];  // glm::min and glm::max, as encapsulate has them
                b.max[r] = b.max[r] < q ? q : b.max[r];
            }
        }
    }
#endif
    m->bounds_ = b;
    // With the flag still set, bounds() would discard this box and rebuild it from the empty
    // vertex list.
    m->boundsDirty_ = false;
    return m;
}

// Applied right to left: scale, then rotation, then translation, so the position is neither scaled
// nor turned. With scale 2, no rotation and position (1, 0, 0), the point (1, 0, 0) ends at (3, 0,
// 0). A negative scale on one axis mirrors the part, which append() handles.
glm::mat4 partTransform(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Transform::euler(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace engine
