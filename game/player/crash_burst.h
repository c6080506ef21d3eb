#pragma once
// What a crash throws out: a burst of sparks and a scatter of debris at the bike's nose, where it
// met the vehicle or the barrier, left lying in the world while the bike tumbles on. Listens to the
// race's end, which only a crash raises; it changes nothing of the run.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CrashBurst : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> sparks;  // scene data: world-space systems at the nose
    engine::Ref<engine::ParticleSystem> debris;
    int sparkCount = 70;
    int debrisCount = 24;

    void onEnable() override;
    void onDisable() override;

    void burst();
};

}  // namespace game
