#pragma once
// The look of one road segment: the asphalt with its lane markings drawn into a generated texture,
// and the roadside (curbs, guard rails, lamp posts, verges, trees and hills). Each of the five segments
// gets its own roadside, so the scenery does not repeat every segment.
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
// The roadside of segment `variant` (0 to 4), in segment space: the road runs along +z through
// x = kCenterX, from z = -length/2 to +length/2.
std::shared_ptr<engine::Mesh> roadsideMesh(int variant);
// One white lit material for everything coloured by its vertices.
std::shared_ptr<engine::Material> vertexColourMaterial();
std::shared_ptr<engine::Material> glowMaterial();  // unlit, for lamps and lights
std::shared_ptr<engine::Mesh> lampGlowMesh();      // the lamp heads of a segment

}  // namespace game::content
