#pragma once
// The classic garage's purchase confirmation: shows the price of the bike on show and asks "YES" or
// "NO" through two 3D buttons; either returns to the garage. The garage sets BIKECost and opens it only
// when the balance covers the price; "YES" still checks, so a balance spent meanwhile is never driven
// below zero, and an owned bike is never charged twice.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"
#include "game/state/run_state.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace game {

class buyPopUP : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> costText;
    engine::Ref<engine::GameObject> BIKESelectionMenu;
    engine::Ref<engine::Camera> uiCamera;
    inline static int& BIKECost =
        state::choices.BIKECost;  // price of the bike being bought, set by the garage

    void onEnable() override;
    void update() override;
    void MouseUp(glm::vec2 position);
    // "NO" and Backspace: back to the garage, shown anew.
    void backToGarage();

    buyPopUP();

private:
    engine::HitActions releases_;
};

}  // namespace game
