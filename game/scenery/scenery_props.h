#pragma once
// Meshes of the five scenery variants beside the highway: roadside props (trees, palms, cacti, huts,
// buildings...), the ground beyond the verges and the sky around the road. Every prop is built once
// per process, centred on x and z and standing on y = 0, vertex-coloured for the shared white
// material; glowing parts (lit windows, lamps, neon) come as separate meshes for the unlit material.
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game::scenery {

// The busiest props come in two renditions: Far has the same parts with fewer sides, for strips of
// scenery drawn far down the road.
enum class Detail { Near, Far };

// ---- coast
std::shared_ptr<engine::Mesh> palmTree(Detail d = Detail::Near);
std::shared_ptr<engine::Mesh> beachHut(int look);  // look 0 to 2: pastel colours
std::shared_ptr<engine::Mesh> beachUmbrella(Detail d = Detail::Near);
std::shared_ptr<engine::Mesh> seaRock();
std::shared_ptr<engine::Mesh> lighthouse();
// ---- forest
std::shared_ptr<engine::Mesh> pineTree(Detail d = Detail::Near);
std::shared_ptr<engine::Mesh> broadleafTree(Detail d = Detail::Near);
std::shared_ptr<engine::Mesh> boulder();
std::shared_ptr<engine::Mesh> logCabin();
// ---- desert
std::shared_ptr<engine::Mesh> cactus(Detail d = Detail::Near);
std::shared_ptr<engine::Mesh> desertRock();
std::shared_ptr<engine::Mesh> dune();
std::shared_ptr<engine::Mesh> mesa();
// ---- city and night
// Tower blocks: the body with its window panes (by day glass, by night dark); towerWindows gives the
// lit panes of a night tower, for the glow material.
std::shared_ptr<engine::Mesh> tower(int style, bool night);
std::shared_ptr<engine::Mesh> towerWindows(int style);
std::shared_ptr<engine::Mesh> billboard(int look);
std::shared_ptr<engine::Mesh> neonSign(int look);  // glow

// ---- ground and sky, around a road that runs along +z
struct SkyLook {
    glm::vec4 zenith;
    glm::vec4 horizon;
};
// Four upright walls around the viewer, coloured from the horizon up to the zenith: front at +front,
// back at -back, sides at +-halfWidth from x = centreX.
std::shared_ptr<engine::Mesh> skyWalls(const SkyLook& look, float centreX, float front, float back,
                                       float halfWidth);
std::shared_ptr<engine::Mesh> clouds(const glm::vec4& colour, unsigned seed);
std::shared_ptr<engine::Mesh> stars(float centreX, float front, float halfWidth);
// Silhouettes along the horizon: mountains (cones), mesas (flat-topped blocks) or a skyline.
std::shared_ptr<engine::Mesh> mountainRange(const glm::vec4& near, const glm::vec4& far, float centreX,
                                            float z);
std::shared_ptr<engine::Mesh> mesaRange(const glm::vec4& colour, float centreX, float z);
std::shared_ptr<engine::Mesh> skyline(const glm::vec4& colour, float centreX, float z);
std::shared_ptr<engine::Mesh> skylineLights(float centreX, float z);  // glow: windows of the skyline at night

std::shared_ptr<engine::Material> skyMaterial();  // unlit, no fog, both sides

}  // namespace game::scenery
