#pragma once
// The first screen: the logo fades in and the menu scene follows after 2 s, or at once while the
// screen is touched. Holding Escape quits. The display stays awake while the game runs.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SpalshScreen : public engine::Behaviour {
public:
    static constexpr double kMenuDelay = 2.0;
    static constexpr double kFadeSeconds = 1.0;

    engine::Ref<engine::GameObject> logo;

    SpalshScreen();
    void awake() override;

    void start() override;
    void update() override;

    void loadMenuLevel();
};

}  // namespace game
