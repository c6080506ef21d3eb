/*
 * Moves the ghost along a path sampled at a fixed time step. update() turns the time since the
 * level loaded into a path position, blends the two neighbouring points and hands show() an
 * opacity. show() touches the renderers only when that opacity changes.
 */
#include "game/race/ghost_bike.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/run_state.h"

namespace game {

float GhostBike::opacityAt(float distance) {
    // At distance 3, t is 0.5 and the opacity 0.2.
    const float t = (distance - kGoneDistance) / (kClearDistance - kGoneDistance);
    return kOpacity * std::clamp(t, 0.0f, 1.0f);
}

void GhostBike::update() {
    const double t = time().timeSinceLevelLoad / static_cast<double>(path.step);
    const auto i = static_cast<size_t>(std::max(0.0, std::floor(t)));
    if (i + 1 >= path.points.size()) {
        show(0.0f);  // the best run ended here
        return;
    }
    // With a step of 0.1, 0.25 seconds gives t = 2.5: halfway between points 2 and 3.
    const float f = static_cast<float>(t - std::floor(t));
    const glm::vec3 p = glm::mix(path.points[i], path.points[i + 1], f);
    transform().setPosition(p);
    const glm::vec3 d = p - state::run.thisPosition;
    show(opacityAt(std::sqrt(d.x * d.x + d.z * d.z)));
}

void GhostBike::show(float opacity) {
    // The initial -1 equals no real opacity, so the first call gets through.
    if (opacity == opacity_) return;
    opacity_ = opacity;
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true)) {
        r->material().setOpacity(opacity);
        r->setEnabled(opacity > 0.0f);
    }
}

}  // namespace game
