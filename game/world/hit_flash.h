#pragma once
// A vehicle hit by a bolt shows it: a bright shell around it lights up for a moment. The weapon's
// projectile sends "OnShotHit" to what it hits.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class HitFlash : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> shell;  // scene data: inactive until a hit
    float seconds = 0.12f;

    HitFlash();
    void OnShotHit();
    void update() override;

private:
    float left_ = 0.0f;
};

}  // namespace game
