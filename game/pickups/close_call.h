#pragma once
// The close-call zone that rides with a traffic vehicle: a trigger volume around it. Riding into it
// tops up the nitrous charge; riding through it for more than 20 units counts an overtake, through the
// HUD's close-call message.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "game/state/run_steps.h"

namespace game {

class CloseCall : public engine::Behaviour {
public:
    static constexpr float kOvertakeDistance = 20.0f;          // a pass must be longer than this
    static constexpr float kNitrousCap = state::kNitrousFull;  // entries stop adding charge at this level

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    glm::vec3 entrancePoint{0.0f};  // where the player's collider last entered
};

}  // namespace game
