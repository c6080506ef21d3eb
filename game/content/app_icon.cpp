#include "game/content/app_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "game/content/palette.h"
#include "game/content/shape_coverage.h"

namespace game::content {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kHorizon = 0.56f;  // height of the horizon on the tile
constexpr int kSamples = 4;        // per pixel and axis: small sizes stay smooth without distance maths
// The rider's colours and the sun, as the HUD has them.
constexpr vec4 kSun = engine::rgb(0xffc940);
constexpr vec4 kJacket = engine::rgb(0xff5a4a);
constexpr vec4 kHelmet = engine::rgb(0xffffff);

bool inCircle(vec2 p, vec2 c, float r) {
    return glm::dot(p - c, p - c) <= r * r;
}

bool inBox(vec2 p, vec2 c, vec2 half, float r) {
    return roundedBoxDistance(p, c, half, r) <= 0.0f;
}

// The colour of one point of the tile, u and v from 0 to 1 with v up.
vec4 tileColour(vec2 p) {
    // The bike from behind: tyre, rider's back, helmet and tail light, over everything else.
    if (inBox(p, {0.5f, 0.16f}, {0.045f, 0.1f}, 0.03f)) return palette::tyre;
    if (inBox(p, {0.5f, 0.24f}, {0.1f, 0.035f}, 0.02f) && inCircle(p, {0.5f, 0.24f}, 0.1f))
        return palette::tailLight;
    if (inBox(p, {0.5f, 0.34f}, {0.085f, 0.075f}, 0.05f)) return kJacket;
    if (inCircle(p, {0.5f, 0.45f}, 0.055f)) return kHelmet;
    if (p.y < kHorizon) {
        // The road narrows to a point on the horizon; its lines are a share of its width at that height.
        const float depth = (kHorizon - p.y) / kHorizon;  // 1 at the bottom, 0 on the horizon
        const float half = 0.02f + 0.44f * depth;
        const float across = (p.x - 0.5f) / half;  // -1 to 1 on the road
        if (std::abs(across) <= 1.0f) {
            if (std::abs(across) > 0.9f) return palette::laneWhite;
            // Dashes come closer together toward the horizon, as in perspective.
            const float dash = std::fmod(0.9f / (kHorizon - p.y + 0.08f), 1.0f);
            if (std::abs(across) < 0.06f && dash < 0.5f) return palette::edgeYellow;
            return palette::asphalt;
        }
        return glm::mix(palette::grassDark, palette::grass, depth);
    }
    if (inCircle(p, {0.72f, kHorizon + 0.12f}, 0.12f)) return kSun;
    const float up = (p.y - kHorizon) / (1.0f - kHorizon);
    return glm::mix(palette::skyHorizon, palette::skyZenith, up);
}

}  // namespace

std::shared_ptr<engine::Texture> appIcon(int size) {
    size = std::max(size, 1);
    auto icon = std::make_shared<engine::Texture>(size, size, vec4(0.0f));
    icon->wrap = engine::WrapMode::Clamp;
    const float n = static_cast<float>(size);
    const float radius = 0.2f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            vec4 sum(0.0f);
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n);
                    if (!inBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, radius)) continue;
                    sum += tileColour(p);
                    ++inside;
                }
            if (inside == 0) continue;
            const vec4 c = sum / static_cast<float>(inside);
            icon->setPixel(x, y, {glm::vec3(c), static_cast<float>(inside) / (kSamples * kSamples)});
        }
    return icon;
}

}  // namespace game::content
