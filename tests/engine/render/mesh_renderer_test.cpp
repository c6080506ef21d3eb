// A renderer's several materials: index 0 is the ordinary one, the others layer over it. Its far
// rendition: drawn only when the whole of its bounds lies past the distance.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/failure.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(MeshRendererMaterials, EachIndexCopiesItsSharedMaterialOnFirstWriteAndBadIndicesFail) {
    World world;
    auto base = Material::create(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    auto layer = Material::create(glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    auto& r = world.createObject("sky").addComponent<MeshRenderer>(Mesh::quad({1.0f, 1.0f}), base);
    EXPECT_EQ(r.materialCount(), 1u);
    r.addSharedMaterial(layer);
    r.addSharedMaterial(layer);
    ASSERT_EQ(r.materialCount(), 3u);
    EXPECT_EQ(r.sharedMaterial(2), layer);

    r.material(2).setTextureOffset("_MainTex", {0.25f, 0.0f});
    EXPECT_NE(r.sharedMaterial(2), layer);  // its own copy now
    EXPECT_EQ(r.sharedMaterial(1), layer);  // the other layer still shares
    EXPECT_EQ(layer->mainTextureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(r.sharedMaterial(2)->color, layer->color);
    EXPECT_EQ(&r.material(0), &r.material());
    EXPECT_EQ(base->mainTextureOffset(), glm::vec2(0.0f));

    EXPECT_THROW(r.material(3), MissingReference);
    EXPECT_THROW(r.sharedMaterial(3), MissingReference);
}

// A long strip 10 units wide (x) and 100 long (z), centred 50 ahead of the origin: its nearest point to
// an eye is not its centre, and the choice must go by the nearest point, or a strip starting right in
// front of the camera would be drawn coarse.
TEST(MeshRendererFarMesh, AFarRenditionIsDrawnOnlyWhenTheWholeBoxLiesPastItsDistance) {
    World world;
    auto nearMesh = Mesh::box({10.0f, 1.0f, 100.0f});
    auto farMesh = Mesh::box({10.0f, 1.0f, 100.0f}, glm::vec4(0.5f));
    GameObject& g = world.createObject("strip");
    g.transform().setPosition({0.0f, 0.0f, 50.0f});
    auto& r = g.addComponent<MeshRenderer>(nearMesh, Material::create());
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -500.0f}), nearMesh.get()) << "no far rendition";
    r.setFarMesh(farMesh, 40.0f);
    const struct {
        glm::vec3 eye;
        const Mesh* want;
    } cases[] = {
        {{0.0f, 0.0f, 50.0f}, nearMesh.get()},   // inside
        {{0.0f, 0.0f, -39.0f}, nearMesh.get()},  // 39 to the near end, 89 to the centre
        {{0.0f, 0.0f, -41.0f}, farMesh.get()},   // 41 to the near end
        {{0.0f, 0.0f, 139.0f}, nearMesh.get()},  // 39 past the far end
        {{0.0f, 30.0f, -30.0f}, farMesh.get()},  // 30 above, 30 before: 42 away
        {{44.0f, 0.0f, 60.0f}, nearMesh.get()},  // 39 to the side, level with the middle
        {{46.0f, 0.0f, 60.0f}, farMesh.get()},   // 41 to the side
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.meshSeenFrom(c.eye), c.want) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
    // The box it is judged by moves with the object.
    g.transform().setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -41.0f}), nearMesh.get());
    EXPECT_EQ(r.localBounds().size(), nearMesh->bounds().size()) << "bounds stay the full mesh's";
    // A view that shows things larger moves the switch out by as much.
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -129.0f}, 2.0f), nearMesh.get());
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -131.0f}, 2.0f), farMesh.get());
    r.setFarMesh(std::make_shared<Mesh>(), 40.0f);
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -500.0f}), nearMesh.get()) << "an empty far mesh is not drawn";
    r.setFarMesh(nullptr, 0.0f);
    EXPECT_EQ(r.meshSeenFrom({0.0f, 0.0f, -500.0f}), nearMesh.get());
}

// The scale keeps the switch at one size on the screen: twice the pixels or a lens that shows things
// twice as large put it twice as far.
TEST(MeshRendererFarMesh, TheScaleGrowsWithTheViewsPixelsAndShrinksWithAWiderLens) {
    const struct {
        float heightPx, fieldOfView, want;
    } cases[] = {
        {360.0f, 60.0f, 1.0f},
        {1080.0f, 60.0f, 3.0f},
        {180.0f, 60.0f, 0.5f},
        {360.0f, 90.0f, std::tan(glm::radians(30.0f))},
        {720.0f, 2.0f * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) / 2.0f)), 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MeshRenderer::farMeshScale(c.heightPx, c.fieldOfView), c.want, 1e-4f)
            << c.heightPx << " px, " << c.fieldOfView << " degrees";
}

}  // namespace
}  // namespace engine
