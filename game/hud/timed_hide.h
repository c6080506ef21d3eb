#pragma once
// A HUD message that pops in when it is shown and hides itself again after `visibleSeconds` of game
// time (a pause holds it), so that the next message can show.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace game {

class TimedHide : public engine::Behaviour {
public:
    double visibleSeconds = 1.0;
    glm::vec3 popScale{0.35f, 0.35f, 0.0f};  // punched onto the scale when shown; zero for none

    TimedHide();
    void onEnable() override;
};

}  // namespace game
