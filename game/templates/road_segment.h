#pragma once
// A segment of the highway: asphalt with lane markings, the roadside of its variant, and the trigger
// volume across the road, kTriggerInset units into the segment, on which its RoadGenerator moves the
// segment behind it ahead. The segment's origin is its centre at x = 0; the road's own centre line
// lies at highway::kCenterX.
#include "engine/core/template.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

engine::Template roadSegmentTemplate(int variant);

// The segments of a race: kSegmentCount of them in a row, the first starting at `startZ`, each one
// moving its predecessor (the first one the last). Returns the first.
engine::GameObject& buildHighway(engine::World& world, float startZ);

}  // namespace game
