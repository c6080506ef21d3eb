#pragma once
// The look of one road segment: the asphalt with its lane markings drawn into a generated texture,
// and the roadside (curbs, guard rails, lamp posts and the verges). The scenery beyond the verges
// belongs to the race's scenery variants.
#include <memory>

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace game::content {

// One dash period of the road across its full width (lanes and shoulders), to repeat along a segment.
std::shared_ptr<engine::Texture> laneMarkingTexture();
// The asphalt plane of a segment, centred on the segment's origin, and its textured material.
std::shared_ptr<engine::Mesh> roadSurfaceMesh();
std::shared_ptr<engine::Material> roadSurfaceMaterial();
// The roadside of a segment, in segment space: the road runs along +z through x = kCenterX, from
// z = -length/2 to +length/2.
std::shared_ptr<engine::Mesh> roadsideMesh();
// The roadside far down the road, where a rail post is a fraction of a pixel: a post every 8 units
// instead of 4, four-sided lamp posts.
std::shared_ptr<engine::Mesh> farRoadsideMesh();
inline constexpr float kFarRoadsideDistance = 150.0f;
// One white lit material for everything coloured by its vertices.
std::shared_ptr<engine::Material> vertexColourMaterial();
std::shared_ptr<engine::Material> glowMaterial();  // unlit, for lamps and lights
std::shared_ptr<engine::Mesh> lampGlowMesh();      // the lamp heads of a segment

}  // namespace game::content
