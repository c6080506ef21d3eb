#include "game/hud/screen_anchor.h"

#include <algorithm>
#include <cstring>

#include "engine/ads/ad_layout.h"
#include "engine/ads/ad_types.h"
#include "engine/core/transform.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

namespace {
// HUD groups are about this wide on either side of their anchor point, in pixels at 720p.
constexpr float kGroupHalfWidthPx = 130.0f;
constexpr float kTallDesignAspect = 9.0f / 16.0f;  // the upright shape tall layouts are placed for
}  // namespace

float bannerBandInset(glm::vec2 screen, float fromX, float toX, bool topCentre, bool topRight) {
    float inset = 0.0f;
    for (const engine::AdPosition at : {engine::AdPosition::TopCenter, engine::AdPosition::TopRight}) {
        if (!(at == engine::AdPosition::TopCenter ? topCentre : topRight)) continue;
        const engine::AdRect r = engine::bannerRect(at, engine::AdSize::banner(), screen);
        if (r.max.x >= fromX && r.min.x <= toX) inset = std::max(inset, screen.y - r.min.y);
    }
    return inset;
}

void ScreenAnchor::awake() {
    engine::checkWired(*this, {WIRED_FIELD(camera)});
}

ScreenAnchor::Key ScreenAnchor::key(const engine::Camera& cam, std::uint64_t screen) const {
    Key k;
    k.screen = screen;
    k.orthographicSize = cam.orthographicSize;
    k.viewport = cam.rect;
    k.anchor = anchor;
    k.offset = offset;
    k.tallAnchor = tallAnchor;
    k.tallOffset = tallOffset;
    k.tallScale = tallScale;
    k.bandHalfWidth = bandHalfWidth;
    k.hasTallLayout = hasTallLayout;
    k.keepTopCentreBandFree = keepTopCentreBandFree;
    k.keepTopRightBandFree = keepTopRightBandFree;
    return k;
}

bool ScreenAnchor::stillPlaced() const {
    // Without a camera or a Screen service the answer is no, and place() reports or makes them.
    const engine::Camera* cam = camera.get();
    const auto* screen = world().findService<engine::Screen>();
    if (!placed_ || !cam || !screen) return false;
    const Key now = key(*cam, screen->layoutStamp());
    // In two halves: the compiler compares a half in place, the whole would be a library call.
    constexpr size_t kHalf = sizeof(Key) / 2;
    const auto* x = reinterpret_cast<const unsigned char*>(&now);
    const auto* y = reinterpret_cast<const unsigned char*>(&placedFor_);
    return std::memcmp(x, y, kHalf) == 0 && std::memcmp(x + kHalf, y + kHalf, kHalf) == 0;
}

void ScreenAnchor::lateUpdate() {
    if (!stillPlaced()) place();
}

void ScreenAnchor::place() {
    placedFor_ = key(WIRED(camera), engine::Screen::of(world()).layoutStamp());
    placed_ = true;
    const engine::Camera& cam = WIRED(camera);
    const float halfHeight = cam.orthographicSize;
    const float halfWidth = halfHeight * cam.aspect(engine::Camera::screenSize(world()));
    engine::Transform& t = transform();
    const glm::vec3 p = t.localPosition();
    const bool tall = hasTallLayout && halfWidth < halfHeight;
    const glm::vec2 a = tall ? tallAnchor : anchor;
    // Tall layouts are placed for 9:16; a narrower screen (most phones today) shrinks them toward their
    // corners in proportion, so that neighbours along the bottom edge never overlap.
    const float narrow = tall ? std::min(1.0f, (halfWidth / halfHeight) / kTallDesignAspect) : 1.0f;
    glm::vec2 at = a * glm::vec2(halfWidth, halfHeight) + (tall ? tallOffset * narrow : offset);
    const float scale = tall ? tallScale * narrow : 1.0f;
    if (t.localScale().x != scale) t.setLocalScale(glm::vec3(scale));
    // Groups on the top edge keep clear of whatever covers the top above them (a banner ad, a notch).
    if (a.y > 0.0f) {
        const engine::Screen& screen = engine::Screen::of(world());
        if (screen.height() > 0 && halfWidth > 0.0f) {
            const float pixelsPerUnit = static_cast<float>(screen.height()) / (2.0f * halfHeight);
            const float centreX = (at.x + halfWidth) * pixelsPerUnit;
            const float half =
                bandHalfWidth > 0.0f ? bandHalfWidth * scale * pixelsPerUnit : kGroupHalfWidthPx;
            const float from = centreX - half, to = centreX + half;
            float inset = screen.topInset(from, to);
            inset = std::max(
                inset, bannerBandInset(screen.size(), from, to, keepTopCentreBandFree, keepTopRightBandFree));
            at.y -= inset / pixelsPerUnit;
        }
    }
    if (p.x != at.x || p.y != at.y) t.setLocalPosition({at.x, at.y, p.z});
}

}  // namespace game
