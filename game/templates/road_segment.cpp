#include "game/templates/road_segment.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/builder/layers.h"
#include "game/builder/scene_object.h"
#include "game/content/highway_layout.h"
#include "game/content/road_pieces.h"
#include "game/hud/rock_rotate.h"
#include "game/scenery/scenery_props.h"
#include "game/world/road_generator.h"

namespace game {

namespace {

using namespace highway;

constexpr int kRocksPerSide = 3;
constexpr float kRockFromEdge = 3.1f;  // on the grass, beyond the rail and the gravel

engine::GameObject& buildSegment(engine::World& world, int variant) {
    scene::Node segment(world, "RoadSegment" + std::to_string(variant));
    // The trigger spans the road and its shoulders; only the bike's collider (tag "Player") counts.
    segment.box({kRoadWidth + 2.0f, 6.0f, kTriggerDepth},
                {kCenterX, 3.0f, -kSegmentLength * 0.5f + kTriggerInset + kTriggerDepth * 0.5f}, true);
    segment.add<RoadGenerator>().BlockDistance = kBlockDistance;
    segment.child("Asphalt")
        .at({kCenterX, 0.0f, 0.0f})
        .mesh(content::roadSurfaceMesh(), content::roadSurfaceMaterial());
    scene::Node roadside = segment.child("Roadside");
    roadside.mesh(content::roadsideMesh(), content::vertexColourMaterial());
    // Only a window draws the far rendition: a headless run does not make it.
    if (world.findService<engine::Renderer>())
        roadside.renderer().setFarMesh(content::farRoadsideMesh(), content::kFarRoadsideDistance);
    segment.child("LampGlow").mesh(content::lampGlowMesh(), content::glowMaterial());
    // Rocks on the verges, each turned its own way when the segment starts.
    for (int i = 0; i < kRocksPerSide * 2; ++i) {
        const bool left = i % 2 == 0;
        const float along = -kSegmentLength * 0.5f + kSegmentLength * (static_cast<float>(i / 2) + 0.3f) /
                                                         static_cast<float>(kRocksPerSide);
        const float x = left ? kCenterX - kRoadWidth * 0.5f - kRockFromEdge
                             : kCenterX + kRoadWidth * 0.5f + kRockFromEdge;
        segment.child("Rock" + std::to_string(i))
            .at({x, 0.0f, along + (left ? 0.0f : kSegmentLength * 0.17f)})
            .scale(glm::vec3(left ? 0.45f : 0.35f))
            .mesh(scenery::boulder(), content::vertexColourMaterial())
            .add<rockRotate>();
    }
    // Only the segment's own object, after its children took the road's layer: traffic passing through
    // the trigger would be tested every step for nothing.
    segment.layer(layers::RoadTrigger);
    return segment;
}

}  // namespace

engine::Template roadSegmentTemplate(int variant) {
    return {"RoadSegment" + std::to_string(variant),
            [variant](engine::World& w) -> engine::GameObject& { return buildSegment(w, variant); }};
}

engine::GameObject& buildHighway(engine::World& world, float startZ) {
    std::vector<engine::GameObject*> segments;
    for (int i = 0; i < kSegmentCount; ++i) {
        const float centre = startZ + kSegmentLength * (static_cast<float>(i) + 0.5f);
        segments.push_back(&world.instantiate(roadSegmentTemplate(i), {0.0f, 0.0f, centre}));
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        auto& generator = *segments[static_cast<size_t>(i)]->getComponent<RoadGenerator>();
        generator.otherRoadBlock = *segments[static_cast<size_t>((i + kSegmentCount - 1) % kSegmentCount)];
    }
    return *segments.front();
}

}  // namespace game
