#pragma once
// The desktop keys and the game controller in the race, bound to the same operations as the on-screen
// controls:
//   steer          Left/Right        D-pad or left stick left/right (touch mode; tilt mode tilts)
//   race (held)    Up                right trigger or A
//   brake (held)   Down              left trigger or B
//   nitrous        Space             X
//   fire           F                 Y
//   camera         C                 Back
//   pause/resume   Escape or P       Start
// Pausing is off once the run has ended, and Escape belongs to an open interstitial while it owns the
// input. While the pause menu or the results are up, the controller works their buttons instead
// (PadFocus), so its race controls count as let go there.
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
    // A held control from keys and pad together: one press when the first source goes down, one
    // release when the last lets go.
    struct Held {
        bool on = false;
        bool changed(bool now) {
            const bool c = now != on;
            on = now;
            return c;
        }
    };
    void steer(bool left, bool right, bool leftPressed, bool rightPressed);
    bool lastSteerLeft_ = false;  // with both directions held, the one pressed last wins
    Held left_, right_, race_, brake_, nitrous_, camera_;
};

}  // namespace game
