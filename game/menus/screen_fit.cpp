/*
 * Compares the camera's visible width with the design width and scales the object to fit.
 */
#include "game/menus/screen_fit.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

void ScreenFit::fit() {
    if (!camera) return;
    const float viewWidth =
        2.0f * camera->orthographicSize * camera->aspect(engine::Screen::of(world()).size());
    // A view 6 units wide against 10 gives 0.6.
    const float k = std::min(1.0f, viewWidth / designWidth);
    transform().setLocalScale(glm::vec3(k, k, 1.0f));
}

}  // namespace game
