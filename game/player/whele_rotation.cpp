/*
 * Multiplying by the frame time keeps the spin independent of the frame rate.
 */
#include "game/player/whele_rotation.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void WheleRotation::update() {
    transform().rotate({Roatespeed * time().deltaTime, 0.0f, 0.0f}, engine::Space::Self);
}

}  // namespace game
