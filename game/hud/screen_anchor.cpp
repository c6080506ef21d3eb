#include "game/hud/screen_anchor.h"

#include "engine/core/transform.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

namespace {
// HUD groups are about this wide on either side of their anchor point, in pixels at 720p.
constexpr float kGroupHalfWidthPx = 130.0f;
}  // namespace

void ScreenAnchor::awake() {
    engine::checkWired(*this, {WIRED_FIELD(camera)});
}

ScreenAnchor::Key ScreenAnchor::key() const {
    const engine::Camera& cam = WIRED(camera);
    return {engine::Screen::of(world()).layoutStamp(),
            cam.orthographicSize,
            cam.rect,
            anchor,
            offset,
            tallAnchor,
            tallOffset,
            tallScale,
            hasTallLayout};
}

void ScreenAnchor::lateUpdate() {
    const Key k = key();
    if (placed_ && k == placedFor_) return;
    place();
}

void ScreenAnchor::place() {
    placedFor_ = key();
    placed_ = true;
    const engine::Camera& cam = WIRED(camera);
    const float halfHeight = cam.orthographicSize;
    const float halfWidth = halfHeight * cam.aspect(engine::Camera::screenSize(world()));
    engine::Transform& t = transform();
    const glm::vec3 p = t.localPosition();
    const bool tall = hasTallLayout && halfWidth < halfHeight;
    const glm::vec2 a = tall ? tallAnchor : anchor;
    glm::vec2 at = a * glm::vec2(halfWidth, halfHeight) + (tall ? tallOffset : offset);
    const float scale = tall ? tallScale : 1.0f;
    if (t.localScale().x != scale) t.setLocalScale(glm::vec3(scale));
    // Groups on the top edge keep clear of whatever covers the top above them (a banner ad, a notch).
    if (a.y > 0.0f) {
        const engine::Screen& screen = engine::Screen::of(world());
        if (screen.height() > 0 && halfWidth > 0.0f) {
            const float pixelsPerUnit = static_cast<float>(screen.height()) / (2.0f * halfHeight);
            const float centreX = (at.x + halfWidth) * pixelsPerUnit;
            const float inset = screen.topInset(centreX - kGroupHalfWidthPx, centreX + kGroupHalfWidthPx);
            at.y -= inset / pixelsPerUnit;
        }
    }
    if (p.x != at.x || p.y != at.y) t.setLocalPosition({at.x, at.y, p.z});
}

}  // namespace game
