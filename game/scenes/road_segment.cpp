/*
 * Builds the highway as a ring of equal road segments laid end to end along z. A template makes
 * each segment with its meshes, its trigger and a RoadGenerator, and buildHighway then links the
 * generators, each to the segment before it.
 */
#include "game/scenes/road_segment.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/highway_layout.h"
#include "game/content/road_pieces.h"
#include "game/scenes/scene_object.h"
#include "game/world/road_generator.h"

namespace game {

namespace {

using namespace highway;

engine::GameObject& buildSegment(engine::World& world, int variant) {
    scene::Node segment(world, "RoadSegment" + std::to_string(variant));
    // The trigger spans the road and its shoulders; only the bike's collider (tag "Player") counts.
    segment.box({kRoadWidth + 2.0f, 6.0f, kTriggerDepth},
                {kCenterX, 3.0f, -kSegmentLength * 0.5f + kTriggerInset + kTriggerDepth * 0.5f}, true);
    // The trigger's near edge lies kTriggerInset beyond the segment's start, since half its depth
    // is added to reach the box's centre.
    segment.add<RoadGenerator>().BlockDistance = kBlockDistance;
    segment.child("Asphalt")
        .at({kCenterX, 0.0f, 0.0f})
        .mesh(content::roadSurfaceMesh(), content::roadSurfaceMaterial());
    segment.child("Roadside").mesh(content::roadsideMesh(), content::vertexColourMaterial());
    segment.child("LampGlow").mesh(content::lampGlowMesh(), content::glowMaterial());
    return segment;
}

}  // namespace

engine::Template roadSegmentTemplate(int variant) {
    // The variant is captured by value, so the builder still works after this call has returned.
    return {"RoadSegment" + std::to_string(variant),
            [variant](engine::World& w) -> engine::GameObject& { return buildSegment(w, variant); }};
}

engine::GameObject& buildHighway(engine::World& world, float startZ) {
    std::vector<engine::GameObject*> segments;
    for (int i = 0; i < kSegmentCount; ++i) {
        // Segments are placed by their centre: the first lies at startZ + 0.5 lengths and so
        // begins exactly at startZ, the second at 1.5 lengths.
        const float centre = startZ + kSegmentLength * (static_cast<float>(i) + 0.5f);
        segments.push_back(&world.instantiate(roadSegmentTemplate(i), {0.0f, 0.0f, centre}));
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        auto& generator = *segments[static_cast<size_t>(i)]->getComponent<RoadGenerator>();
        // Adding kSegmentCount before the remainder keeps the index from going negative: segment 0
        // gets the last one, segment 1 gets segment 0. This needs a second loop, as the last
        // segment does not exist while the first is made.
        generator.otherRoadBlock = *segments[static_cast<size_t>((i + kSegmentCount - 1) % kSegmentCount)];
    }
    return *segments.front();
}

}  // namespace game
