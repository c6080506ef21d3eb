/*
 * Scales each turn by the frame time, so the spin rate does not depend on the frame rate.
 */
#include "game/player/bullet_rotate.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void Bulletrotate::update() {
    transform().rotate({0.0f, speed * time().deltaTime, 0.0f}, engine::Space::Self);
}

}  // namespace game
