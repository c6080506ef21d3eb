#pragma once
// The race's on-screen buttons step back on a desktop: while the player rides with the keys or a
// controller they fade to a faint ghost of themselves (still there, still pressable), and the first
// mouse or touch press brings them back at full strength at once. Which buttons show (touch or tilt
// steering) stays with the race's own rules: this only sets how strongly the shown ones are drawn.
// Their labels (the nitrous charge, the ammunition) stay as they are.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RaceButtonsFade : public engine::Behaviour {
public:
    static constexpr float kFaint = 0.2f;        // opacity while riding with keys or a pad
    static constexpr float kFadeSeconds = 0.6f;  // from full to faint

    std::vector<engine::Ref<engine::GameObject>> buttons;  // wired; one may go with its scene's change

    float opacity() const { return opacity_; }
    void awake() override;
    // Late, and every frame: a button's own press look rewrites its colour when pressed.
    void lateUpdate() override;

private:
    float opacity_ = 1.0f;
    bool faded_ = false;
};

}  // namespace game
