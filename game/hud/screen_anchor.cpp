#include "game/hud/screen_anchor.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void ScreenAnchor::place() {
    const engine::Camera& cam = engine::require(camera, "ScreenAnchor.camera");
    const float halfHeight = cam.orthographicSize;
    const float halfWidth = halfHeight * cam.aspect(engine::Camera::screenSize(world()));
    engine::Transform& t = transform();
    const glm::vec3 p = t.localPosition();
    const glm::vec2 at = anchor * glm::vec2(halfWidth, halfHeight) + offset;
    if (p.x != at.x || p.y != at.y) t.setLocalPosition({at.x, at.y, p.z});
}

}  // namespace game
