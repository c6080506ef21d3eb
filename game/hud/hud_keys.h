#pragma once
// The desktop keys of the race, bound to the same operations as the on-screen controls: Left/Right
// steer (the steering buttons), Up holds the race button, Down the brake, Space the nitrous button,
// F fires, C changes the camera, Escape or P pauses (and resumes from the pause menu). Pausing is
// off once the run has ended, and Escape belongs to an open interstitial while it owns the input.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class ButtonControls;
class UIControl;

class HudKeys : public engine::Behaviour {
public:
    engine::Ref<UIControl> hud;
    engine::Ref<ButtonControls> steering;

    void awake() override;
    void update() override;

private:
    void steer();
    bool lastSteerLeft_ = false;  // with both arrows down, the one pressed last wins
};

}  // namespace game
