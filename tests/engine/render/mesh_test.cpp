/*
 * Checks the mesh builders and merging on plain vertex and index data, with no graphics context.
 * Closed shapes, flat ones and a mirrored part go through one winding check that needs a reference
 * point behind every face; sizes and merged bounds are compared separately.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Every triangle of a closed convex part must wind counter-clockwise around an outward normal that
// matches its vertex normals; the renderer culls by this winding and lights by these normals.
void expectOutwardFaces(const Mesh& m, const glm::vec3& inside) {
    ASSERT_FALSE(m.indices().empty());
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // The cross product must point away from the inside point. A triangle with no area gives
        // zero and fails here, before the next check would normalize a zero vector.
        ASSERT_GT(glm::dot(n, centroid - inside), 0.0f) << "triangle " << i / 3 << " winds inward";
        ASSERT_GT(glm::dot(glm::normalize(n), a.normal), 0.99f) << "triangle " << i / 3 << " normal";
    }
}

TEST(MeshBuilders, PartsAreClosedWithOutwardFacesAndExpectedBounds) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> build;
        // Must lie strictly inside the shape. The wedge's is the centroid of its triangular
        // profile: a third of height 1 up from -0.5 is -1/6, and a third of depth 3 in from 1.5 is
        // 0.5.
        glm::vec3 inside;
        glm::vec3 size;
    };
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::box({2, 1, 4});
         },
         {0, 0, 0},
         {2, 1, 4}},
        {"cylinder on y", [] { return Mesh::cylinder(0.5f, 2, 10, Axis::Y); }, {0, 0, 0}, {1, 2, 1}},
        {"cylinder on x (a wheel)",
         [] { return Mesh::cylinder(0.5f, 0.3f, 10, Axis::X); },
         {0, 0, 0},
         {0.3f, 1, 1}},
        {"cylinder on z", [] { return Mesh::cylinder(0.5f, 3, 10, Axis::Z); }, {0, 0, 0}, {1, 1, 3}},
        {"cone", [] { return Mesh::cone(1, 0, 2, 8); }, {0, -0.5f, 0}, {2, 2, 2}},
        {"wedge",
         [] {
             return Mesh::wedge({2, 1, 3});
         },
         {0, -1.0f / 6, 0.5f},
         {2, 1, 3}},
        {"sphere", [] { return Mesh::sphere(1, 12, 6); }, {0, 0, 0}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.build();
        expectOutwardFaces(*m, c.inside);
        const glm::vec3 size = m->bounds().size();
        // Round parts are polygons and can fall short of their nominal size: a ten-sided ring with
        // a corner on one axis reaches only sin 72° = 0.951 of its radius along the other, so a
        // width of 1 becomes 0.951.
        EXPECT_NEAR(size.x, c.size.x, 0.05f);
        EXPECT_NEAR(size.y, c.size.y, 0.05f);
        EXPECT_NEAR(size.z, c.size.z, 0.05f);
    }
}

TEST(MeshBuilders, QuadAndPlaneFaceTheirDocumentedWays) {
    EXPECT_EQ(Mesh::quad({1, 1})->vertices()[0].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(Mesh::plane({1, 1}, 3)->vertices()[0].normal, glm::vec3(0, 1, 0));
    // A flat mesh has no inside, so the reference point sits one unit behind the face; a point in
    // its plane would make the dot product zero.
    expectOutwardFaces(*Mesh::quad({1, 1}), {0, 0, 1});
    expectOutwardFaces(*Mesh::plane({4, 4}, 3), {0, -1, 0});
}

// Merging places parts by their transforms; a mirroring transform must not turn faces inside out.
TEST(MeshMerge, PlacesTintsAndKeepsWindingUnderMirroring) {
    auto wheel = Mesh::cylinder(0.4f, 0.2f, 8, Axis::X);
    auto body = Mesh::box({1, 0.5f, 2});
    auto bike = Mesh::merge({{body, partTransform({0, 0.5f, 0}), glm::vec4(1, 0, 0, 1)},
                             {wheel, partTransform({0, 0, 1}, {0, 0, 0}, {-1, 1, 1})},
                             {wheel, partTransform({0, 0, -1})}});
    EXPECT_EQ(bike->vertices().size(), body->vertices().size() + 2 * wheel->vertices().size());
    // The rear wheel sets this edge: centre -1 less radius 0.4. The body reaches only -1, but its
    // top, 0.5 + 0.25, sets the upper bound.
    EXPECT_NEAR(bike->bounds().min.z, -1.4f, 1e-4f);
    EXPECT_NEAR(bike->bounds().max.y, 0.75f, 1e-4f);
    EXPECT_EQ(bike->vertices()[0].color, glm::vec4(1, 0, 0, 1));
    Mesh mirroredWheel;
    // A scale of -1 on x reverses the corner order as seen from outside, so append has to make up
    // for it.
    mirroredWheel.append(*wheel, partTransform({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}));
    expectOutwardFaces(mirroredWheel, {0, 0, 0});
}

// A bounds-only merge stands in for the real one headless: exactly its bounds (turned parts included,
// where the parts' own boxes turned would be bigger), and no geometry.
TEST(MeshMerge, BoundsOnlyMergeHasTheMergedBoundsAndNoGeometry) {
    auto tower = Mesh::cylinder(0.5f, 3.0f, 7);
    const std::vector<Mesh::Part> parts{{tower, partTransform({2, 0, 1}, {0, 33, 0}, {1, 1.5f, 1})},
                                        {Mesh::box({1, 1, 4}), partTransform({-3, 0.5f, 0}, {0, 71, 0})}};
    const auto full = Mesh::merge(parts);
    const auto bounds = Mesh::mergeBounds(parts);
    // Compared exactly, so both paths must arrive at the same floats. Turning the cylinder's box,
    // about 1 wide, by 33 degrees would span about 0.84 + 0.54 = 1.38, though the cylinder is
    // never wider than 1.
    EXPECT_EQ(bounds->bounds().min, full->bounds().min);
    EXPECT_EQ(bounds->bounds().max, full->bounds().max);
    EXPECT_TRUE(bounds->vertices().empty());
    EXPECT_TRUE(bounds->indices().empty());
}

}  // namespace
