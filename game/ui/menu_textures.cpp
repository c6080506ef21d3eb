/*
 * Paints the menu screens' plates, backdrop and bar textures on the first call of shared() and
 * hands out that one set from then on.
 */
#include "game/ui/menu_textures.h"

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "game/content/rounded_plate.h"

namespace game::menutex {

namespace {

using engine::Texture;
using glm::vec4;

using content::PlateStyle;
using content::roundedPlate;

Faces faces(int w, int h, const PlateStyle& normal, const PlateStyle& chosen) {
    // The pressed face is the normal plate at 0.72 brightness, so only the normal and chosen looks
    // need a style of their own.
    return {roundedPlate(w, h, normal), roundedPlate(w, h, normal, 0.72f), roundedPlate(w, h, chosen)};
}

MenuTextures make() {
    const vec4 white = engine::rgb(0xFFFFFF, 0.95f);
    const vec4 gold = engine::rgb(0xFCA311);
    const PlateStyle goldPlate{gold, white};
    const PlateStyle bluePlate{engine::rgb(0x2B6CB0), engine::rgb(0xBFD8F2)};
    const PlateStyle darkPlate{engine::rgb(0x1B2A47, 0.95f), engine::rgb(0x4A6283)};
    const PlateStyle chosenPlate{gold, white, 0.45f, 6.0f};
    MenuTextures t;
    // Passing the same plate twice makes the chosen face match the normal one: a disabled primary
    // or secondary button looks idle, unlike an option.
    t.primary = faces(320, 96, goldPlate, goldPlate);
    t.secondary = faces(320, 96, bluePlate, bluePlate);
    t.option = faces(320, 160, darkPlate, chosenPlate);
    // Radius 1 is the whole shorter half side: a circle on this square, a pill on the 256 x 32
    // bars below.
    t.round = faces(96, 96, PlateStyle{engine::rgb(0x2B6CB0), engine::rgb(0xBFD8F2), 1.0f, 4.0f},
                    PlateStyle{gold, white, 1.0f, 4.0f});
    t.panel = roundedPlate(
        256, 256, PlateStyle{engine::rgb(0x0E1A2E, 0.97f), engine::rgb(0x3D5A80, 0.9f), 0.14f, 3.0f, 0.1f});
    t.backdrop = Texture::verticalGradient(8, 256, engine::rgb(0x3A6EA5), engine::rgb(0x0B1426));
    t.backdrop->wrap = engine::WrapMode::Clamp;
    t.track =
        roundedPlate(256, 32, PlateStyle{engine::rgb(0x0B1426), engine::rgb(0x3D5A80), 1.0f, 2.0f, 0.0f});
    t.fill =
        roundedPlate(256, 32, PlateStyle{engine::rgb(0x3CC46B), engine::rgb(0x3CC46B), 1.0f, 0.0f, 0.3f});
    return t;
}

}  // namespace

const MenuTextures& shared() {
    // A function-local static is initialised once even when several threads arrive together; later
    // calls only return the reference.
    static const MenuTextures textures = make();
    return textures;
}

}  // namespace game::menutex
