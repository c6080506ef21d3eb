#pragma once
// Advances every live ParticleSystem once per frame (World step 7) by the scaled delta time.
#include "engine/core/service.h"

namespace engine {

class ParticleService : public Service {
public:
    void update(World& world) override;
};

}  // namespace engine
