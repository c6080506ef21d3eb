#include "game/menus/set_ui_camer_scale.h"

#include <cmath>

#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

std::optional<float> setUICamerScale::sizeFor(float aspect) {
    // Two decimals in single precision, halves to the even neighbour (the default rounding mode).
    const float ratio = std::nearbyint(aspect * 100.0f) / 100.0f;
    if (ratio == 1.7f) return 9.5f;
    if (ratio == 1.5f) return 10.55f;
    if (ratio == 1.33f) return 12.0f;
    return std::nullopt;
}

void setUICamerScale::awake() {
    engine::checkWired(*this, {WIRED_FIELD(cam)});
}

void setUICamerScale::start() {
    engine::Camera& camera = WIRED(cam);
    // The sizes are those of a camera that shows kDesignSize at 16:9; a scene's camera of another size
    // takes them in proportion, so that the screen keeps its width rather than shrinking to a fraction.
    if (const auto size = sizeFor(camera.aspect(engine::Screen::of(world()).size())))
        camera.orthographicSize = *size * camera.orthographicSize / kDesignSize;
}

}  // namespace game
