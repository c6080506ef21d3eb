/*
 * Paints the menu's button faces, panels and bars into textures, pixel by pixel. make holds the
 * colours and sizes, faces turns two styles into the three looks of a button, and plate does the
 * drawing. shared runs it all once and hands the same set to its callers.
 */
#include "game/scenes/menu_textures.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "game/content/shape_coverage.h"

namespace game::menutex {

namespace {

using engine::Texture;
using glm::vec2;
using glm::vec4;

using content::coverage;
using content::roundedBoxDistance;

struct PlateStyle {
    vec4 fill;
    vec4 border;
    float radius = 0.45f;  // share of the shorter half side; 1 makes a pill or a circle
    float borderPx = 4.0f;
    float light = 0.36f;  // how much brighter the top is than the bottom
};

TexturePtr plate(int w, int h, const PlateStyle& s, float dim = 1.0f) {
    // The empty pixels carry the border's colour at zero alpha, so that filtering at the edge does
    // not mix in a foreign colour.
    auto t = std::make_shared<Texture>(w, h, vec4(glm::vec3(s.border), 0.0f));
    t->wrap = engine::WrapMode::Clamp;
    // The shape stops one pixel short of each side, which leaves room for its soft edge.
    const vec2 half(static_cast<float>(w) * 0.5f - 1.0f, static_cast<float>(h) * 0.5f - 1.0f);
    const vec2 center(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    // A 320 by 96 plate has half sides of 159 and 47, so the default share of 0.45 gives corners
    // of about 21 pixels.
    const float radius = std::min(half.x, half.y) * s.radius;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = roundedBoxDistance(p, center, half, radius);
            const float outer = coverage(d);
            if (outer <= 0.0f) continue;
            // Adding borderPx to the distance gives the same shape shrunk by that many pixels; the
            // border is what lies between the two.
            const float inner = coverage(d + s.borderPx);
            // With light at 0.36 the factor climbs from about 0.82 at y 0 to 1.18 at the last row,
            // hence the clamp below. dim darkens the fill and leaves the border as it is.
            const float k = (1.0f - s.light * 0.5f + s.light * (p.y / static_cast<float>(h))) * dim;
            const vec4 fill{glm::clamp(glm::vec3(s.fill) * k, 0.0f, 1.0f), s.fill.a};
            const vec4 c = glm::mix(s.border, fill, inner);
            t->setPixel(x, y, {glm::vec3(c), c.a * outer});
        }
    return t;
}

Faces faces(int w, int h, const PlateStyle& normal, const PlateStyle& chosen) {
    return {plate(w, h, normal), plate(w, h, normal, 0.72f), plate(w, h, chosen)};
}

MenuTextures make() {
    const vec4 white = engine::rgb(0xFFFFFF, 0.95f);
    const vec4 gold = engine::rgb(0xFCA311);
    const PlateStyle goldPlate{gold, white};
    const PlateStyle bluePlate{engine::rgb(0x2B6CB0), engine::rgb(0xBFD8F2)};
    const PlateStyle darkPlate{engine::rgb(0x1B2A47, 0.95f), engine::rgb(0x4A6283)};
    const PlateStyle chosenPlate{gold, white, 0.45f, 6.0f};
    MenuTextures t;
    t.primary = faces(320, 96, goldPlate, goldPlate);
    t.secondary = faces(320, 96, bluePlate, bluePlate);
    t.option = faces(320, 160, darkPlate, chosenPlate);
    t.round = faces(96, 96, PlateStyle{engine::rgb(0x2B6CB0), engine::rgb(0xBFD8F2), 1.0f, 4.0f},
                    PlateStyle{gold, white, 1.0f, 4.0f});
    t.panel = plate(256, 256,
                    PlateStyle{engine::rgb(0x0E1A2E, 0.97f), engine::rgb(0x3D5A80, 0.9f), 0.14f, 3.0f, 0.1f});
    // Eight pixels of width are enough, since the colour changes with height alone.
    t.backdrop = Texture::verticalGradient(8, 256, engine::rgb(0x3A6EA5), engine::rgb(0x0B1426));
    t.backdrop->wrap = engine::WrapMode::Clamp;
    t.track = plate(256, 32, PlateStyle{engine::rgb(0x0B1426), engine::rgb(0x3D5A80), 1.0f, 2.0f, 0.0f});
    t.fill = plate(256, 32, PlateStyle{engine::rgb(0x3CC46B), engine::rgb(0x3CC46B), 1.0f, 0.0f, 0.3f});
    return t;
}

}  // namespace

const MenuTextures& shared() {
    static const MenuTextures textures = make();
    return textures;
}

}  // namespace game::menutex
