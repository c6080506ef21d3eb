#pragma once
// Textures that the scenery animators scroll: they tile seamlessly in both directions, so an offset
// that grows for the whole ride never shows a seam. Built once per process.
#include <memory>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game::content {

// Tongues of flame along v (the length of the boost cone), half transparent.
std::shared_ptr<engine::Texture> flameTexture();
// Blue water with lighter crests running along v, opaque.
std::shared_ptr<engine::Texture> waterTexture();
// White cloud puffs on transparent sky; a larger `cells` makes smaller, more numerous clouds.
std::shared_ptr<engine::Texture> cloudTexture(int cells);

// The boost flame's cone: unlit, blended, both sides.
std::shared_ptr<engine::Material> flameMaterial();
// A cloud layer, unlit, blended, never fogged, both sides (it is seen from below).
std::shared_ptr<engine::Material> cloudMaterial(int cells, float opacity);

}  // namespace game::content
