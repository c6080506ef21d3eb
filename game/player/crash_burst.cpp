#include "game/player/crash_burst.h"

#include "engine/render/particle_system.h"
#include "game/player/player_bike_control.h"

namespace game {

void CrashBurst::onEnable() {
    // A bike crashes once: the handler goes with the burst.
    playerBIKEControl::gameEnded.add(this, [this](const void*, const engine::EventArgs&) {
        playerBIKEControl::gameEnded.remove(this);
        burst();
    });
}

void CrashBurst::onDisable() {
    playerBIKEControl::gameEnded.remove(this);
}

void CrashBurst::burst() {
    if (engine::ParticleSystem* s = sparks.get()) s->emit(sparkCount);
    if (engine::ParticleSystem* d = debris.get()) d->emit(debrisCount);
}

}  // namespace game
