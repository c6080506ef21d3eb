#pragma once
// The tilt hint at the start of a race: shown in the first three races it is part of (the count is
// stored under "tiltPlayTimes"), it grows in after 1 s and goes after 3 s; from the fourth race on it
// goes at once. Whenever it goes it calls the race controller's OnGameStart, which starts a further set
// of spawn timers beside the controller's own. It reaches the controller (which sits above the player's
// folder) through the method the controller registers by name.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TiltTuto : public engine::Behaviour {
public:
    static constexpr int kShowings = 3;
    static constexpr double kLifeSeconds = 3.0;
    static constexpr double kGrowDelay = 1.0;
    static constexpr double kGrowSeconds = 0.5;

    engine::Ref<engine::GameObject> description;
    glm::vec3 originalScale{1.0f};
    engine::Ref<engine::Behaviour> controller;  // the race controller (GamePlayController)
    void awake() override;

    void onEnable() override;
    void start() override;
    void onDisable() override;
};

}  // namespace game
