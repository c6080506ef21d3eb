#pragma once
// An effect object that stays quiet until something plays it: when it wakes, the particle system on
// its own object (if any) stops together with those of its children. Switching the object off and on
// again, or play(), starts it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EffectBehaviour : public engine::Behaviour {
public:
    void awake() override;

    engine::ParticleSystem* particles() const { return particleSystem.get(); }

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
};

}  // namespace game
