// The far renditions of the props: cheaper, and (nearly) inside the box of the full prop, since cameras
// cull and choose by the full prop's bounds (a far prop sticking out of them would vanish early at the
// view's edges).
#include "game/scenery/scenery_props.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "game/content/road_pieces.h"
#include "game/content/vehicle_models.h"

namespace game {
namespace {

TEST(SceneryProps, EachFarRenditionHasFewerTrianglesAndFitsTheFullPropsBox) {
    using scenery::Detail;
    const struct {
        const char* name;
        std::shared_ptr<engine::Mesh> (*make)(Detail);
    } cases[] = {
        {"palm", scenery::palmTree}, {"umbrella", scenery::beachUmbrella},
        {"pine", scenery::pineTree}, {"broadleaf", scenery::broadleafTree},
        {"cactus", scenery::cactus},
    };
    auto check = [](const char* name, const engine::Mesh& full, const engine::Mesh& far) {
        EXPECT_LT(far.indices().size() * 3, full.indices().size() * 2) << name << ": at least a third fewer";
        EXPECT_GT(far.indices().size(), 0u) << name;
        const engine::Bounds a = full.bounds(), b = far.bounds();
        // Fewer sides reach out a little further on some axes: 2 % of the prop is a few millimetres.
        const glm::vec3 slack = a.size() * 0.02f;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.min, a.min - slack)) &&
                    glm::all(glm::lessThanEqual(b.max, a.max + slack)))
            << name << ": the far rendition leaves the full prop's box";
        // Not shrunk to a speck either: it spans most of the full prop's size on every axis.
        EXPECT_TRUE(glm::all(glm::greaterThan(b.size(), a.size() * 0.8f))) << name;
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.make(Detail::Near), c.make(Detail::Far)) << c.name;
        EXPECT_EQ(c.make(Detail::Near), c.make(Detail::Near)) << c.name << ": made once";
        check(c.name, *c.make(Detail::Near), *c.make(Detail::Far));
    }
    check("wheel", *vehicles::wheelMesh(), *vehicles::farWheelMesh());
    check("roadside", *content::roadsideMesh(), *content::farRoadsideMesh());
}

}  // namespace
}  // namespace game
