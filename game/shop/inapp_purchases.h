#pragma once
// The classic garage's coin-pack panel, opened when the balance does not cover a bike. No purchase
// service exists, so the three pack buttons ("buy1", "buy2", "buy3") grant nothing: each writes its log
// line and shows a short note that coin packs are not available, so the player is not left guessing.
// "BACK" returns to the garage.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"

namespace engine {
class Camera;
}

namespace game {

class InappPurchases : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bikeSelectionMenu;
    engine::Ref<engine::Camera> uiCamera;
    // The "coin packs are not available" note: shown by a pack button, hidden after noteSeconds.
    engine::Ref<engine::GameObject> unavailableNote;
    double noteSeconds = 2.5;

    InappPurchases();
    void onDisable() override;
    void update() override;
    void MouseUp(glm::vec2 position);
    void hideNote();
    // "BACK" and Backspace: back to the garage.
    void back();

private:
    engine::HitActions releases_;
};

}  // namespace game
