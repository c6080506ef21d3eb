/*
 * The lookup happens once, in awake(); particles() gives null when the object has no particle
 * system.
 */
#include "game/hud/effect_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace game {

void EffectBehaviour::awake() {
    particleSystem = gameObject().getComponent<engine::ParticleSystem>();
    if (particleSystem) particleSystem->stop(true);
}

}  // namespace game
