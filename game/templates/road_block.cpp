/*
 * Builds the road block from two merged meshes, each made once and shared by all copies. The
 * barrier with its cones sits on the root together with the tag, the collider and Destroyer. The
 * lamps are a mesh of their own on a child object, because they are drawn with the glow material
 * instead of the vertex-coloured one.
 */
#include "game/templates/road_block.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/road_pieces.h"
#include "game/content/vehicle_models.h"
#include "game/world/destroyer.h"

namespace game {

namespace {

using engine::Mesh;
using engine::rgb;
using glm::vec3;

std::shared_ptr<Mesh> barrierMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        std::vector<Mesh::Part> p;
        auto add = [&](std::shared_ptr<Mesh> m, vec3 pos, vec3 euler = vec3(0.0f)) {
            p.push_back({std::move(m), engine::partTransform(pos, euler)});
        };
        const glm::vec4 red = rgb(0xd8362b), white = rgb(0xf4f1ea), steel = rgb(0x5d636b),
                        orange = rgb(0xf26b1d);
        // Two striped boards: ten slanted-looking blocks alternating red and white.
        const int stripes = 10;
        // The boards are 3.06 wide and each block 0.306, so the block centres run from -1.377 to
        // 1.377. Even blocks are red and odd ones white, the same on both boards.
        const float w = kRoadBlockWidth * 0.9f, sw = w / stripes;
        for (float y : {0.62f, 1.02f})
            for (int i = 0; i < stripes; ++i)
                add(Mesh::box({sw, 0.26f, 0.08f}, i % 2 ? white : red), {-w / 2 + sw * (i + 0.5f), y, 0.0f});
        // A-frame legs at both ends.
        for (float x : {-w / 2 + 0.1f, w / 2 - 0.1f})
            for (float tilt : {-14.0f, 14.0f})
                add(Mesh::box({0.08f, 1.25f, 0.08f}, steel), {x, 0.6f, 0.0f}, {tilt, 0, 0});
        // Cones just outside the barrier.
        for (float x : {-kRoadBlockWidth / 2 + 0.15f, kRoadBlockWidth / 2 - 0.15f}) {
            add(Mesh::box({0.5f, 0.05f, 0.5f}, rgb(0x2b2b2e)), {x, 0.025f, 0.6f});
            // The cone is 0.7 high with its centre at 0.4, so it stands on the 0.05 thick foot and
            // ends at 0.75.
            add(Mesh::cone(0.2f, 0.04f, 0.7f, 8, engine::Axis::Y, orange), {x, 0.4f, 0.6f});
            // The white band is 0.15 in radius at its lower edge, where the orange cone has
            // narrowed to about 0.13, so it shows outside the cone.
            add(Mesh::cone(0.15f, 0.1f, 0.12f, 8, engine::Axis::Y, white), {x, 0.42f, 0.6f});
        }
        return Mesh::merge(p);
    }();
    return mesh;
}

// Both lamps clear the upper board: it ends at 1.15 and they start at 1.18.
std::shared_ptr<Mesh> warningLampMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        std::vector<Mesh::Part> p;
        for (float x : {-1.1f, 1.1f})
            p.push_back({Mesh::cylinder(0.12f, 0.14f, 8, engine::Axis::Z, rgb(0xffb020)),
                         engine::partTransform({x, 1.3f, 0.0f})});
        return Mesh::merge(p);
    }();
    return mesh;
}

}  // namespace

engine::Template roadBlockTemplate() {
    // Its meshes are made with the template, while the scene builds, never by the first copy.
    return {"RoadBlock",
            [barrier = barrierMesh(), lamp = warningLampMesh()](engine::World& world) -> engine::GameObject& {
                engine::GameObject& root = world.createObject("RoadBlock");
                root.setTag("Barrier");
                root.addComponent<engine::MeshRenderer>(barrier, content::vertexColourMaterial());
                // The centre height is half of 1.35, which stands the box on the road. In z it
                // spans -0.3 to 0.7, shifted toward the side where the cones stand.
                root.addComponent<engine::BoxCollider>(vec3(kRoadBlockWidth, 1.35f, 1.0f),
                                                       vec3(0.0f, 0.675f, 0.2f));
                root.addComponent<Destroyer>();
                engine::GameObject& lamps = world.createObject("WarningLamps", &root.transform());
                lamps.addComponent<engine::MeshRenderer>(lamp, content::glowMaterial());
                return root;
            }};
}

}  // namespace game
