#pragma once
// The five scenery variants of the race and the GenerateRM object that brings one of them up when
// the race starts. Variant order (GenerateRM::randArray draws variant 2 most often):
//   0 coast   palms, beach huts and umbrellas on sand, the sea on the left, a lighthouse
//   1 city    tower blocks and billboards on pavement, a hazy skyline
//   2 forest  pines, broadleaf trees, boulders and a log cabin, mountains on the horizon
//   3 desert  cacti, red rocks, dunes and mesas under a hot sky
//   4 night   dark towers with lit windows, neon signs, a moon, stars and a city glowing far away
// Each variant is two inactive objects: its scenery ("Scenery<Name>", GenerateRM::RMS): props beside
// the road merged into 100-unit pieces per side that keep up with the bike, and its sky ("Sky<Name>",
// GenerateRM::skyboxPlane): sky walls, sun or moon, horizon, and the ground beyond the verges, riding with
// the bike, plus the variant's light (fog colour, ambient, sun). Everything stands outside the road and its
// verges.
namespace engine {
class World;
}

namespace game {

class GenerateRM;

// Builds the variants and an object "GenerateRM" that holds them; call inside the race scene build.
GenerateRM& buildSceneryVariants(engine::World& world);

}  // namespace game
