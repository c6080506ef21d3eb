// A renderer's several materials: index 0 is the ordinary one, the others layer over it.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
