#pragma once
// The desktop keys and the game controller in the race, bound to the same operations as the on-screen
// controls through the player's bindings (control_bindings.h, read when the race starts; the defaults):
//   steer          Left/Right, A/D   D-pad or left stick left/right (touch mode; tilt mode tilts)
//   race (held)    Up, W             right trigger or A
//   brake (held)   Down, S           left trigger or B
//   nitrous        Space             X
//   fire           F                 Y
//   camera         C                 Back
//   pause/resume   P (and Escape)    Start
// Pausing is off once the run has ended, and Escape belongs to an open interstitial while it owns the
// input. While the pause menu or the results are up, the controller works their buttons instead
// (PadFocus), so its race controls count as let go there.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/action_map.h"
#include "game/progress/control_bindings.h"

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
    engine::ActionMap controls_ = controls::defaults();
};

}  // namespace game
