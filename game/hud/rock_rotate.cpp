/*
 * Draws r from 0 to 35, turns by 10r degrees (7 gives 70), then removes itself.
 */
#include "game/hud/rock_rotate.h"

#include "engine/core/world.h"

namespace game {

void rockRotate::start() {
    const int r = world().sceneryRandom().range(0, kHeadings);
    transform().rotate({0.0f, kStepDegrees * static_cast<float>(r), 0.0f}, engine::Space::Self);
    world().destroy(*this);
}

}  // namespace game
