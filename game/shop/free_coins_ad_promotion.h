#pragma once
// The classic garage's free-coins panel: a "Download" button that offers nothing (no download service
// exists) and "BACK", which returns to the garage and shows its price tag again for a paid bike.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"

namespace engine {
class Camera;
}

namespace game {

class freeCoinsADpromotion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BIKESelectionMenu;
    engine::Ref<engine::GameObject> pricetag;
    engine::Ref<engine::Camera> uiCamera;

    freeCoinsADpromotion();
    void update() override;
    void MouseUp(glm::vec2 position);
    // "BACK" and Backspace: back to the garage, its price tag shown again for a bike that has one.
    void back();

private:
    engine::HitActions releases_;
};

}  // namespace game
