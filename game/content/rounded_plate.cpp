/*
 * Paints a plate pixel by pixel: the signed distance to the box gives one coverage for the outline
 * and a second, shrunk by the border width, that blends from border to fill.
 */
#include "game/content/rounded_plate.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "game/content/shape_coverage.h"

namespace game::content {

std::shared_ptr<engine::Texture> roundedPlate(int w, int h, const PlateStyle& s, float dim) {
    using glm::vec2;
    using glm::vec4;
    auto t = std::make_shared<engine::Texture>(w, h, vec4(glm::vec3(s.border), 0.0f));
    t->wrap = engine::WrapMode::Clamp;
    // The one-pixel inset leaves the outermost pixels fully transparent, and Clamp then extends
    // that transparency.
    const vec2 half(static_cast<float>(w) * 0.5f - 1.0f, static_cast<float>(h) * 0.5f - 1.0f);
    const vec2 center(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    const float radius = std::min(half.x, half.y) * s.radius;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = roundedBoxDistance(p, center, half, radius);
            const float outer = coverage(d);
            if (outer <= 0.0f) continue;
            const float inner = coverage(d + s.borderPx);
            // With light 0.36 and dim 1 this runs from about 0.82 at row 0 to 1.18 at the last
            // row, hence the clamp below.
            const float k = (1.0f - s.light * 0.5f + s.light * (p.y / static_cast<float>(h))) * dim;
            const vec4 fill{glm::clamp(glm::vec3(s.fill) * k, 0.0f, 1.0f), s.fill.a};
            const vec4 c = glm::mix(s.border, fill, inner);
            t->setPixel(x, y, {glm::vec3(c), c.a * outer});
        }
    return t;
}

}  // namespace game::content
