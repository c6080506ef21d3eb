#pragma once
// The two on-screen steering buttons, turned into the steering value the bike reads in touch mode,
// and the fire button with its ammunition label. While a steering button is held the value's
// magnitude ramps up by 0.05 a frame (single precision) to just above 1; releasing drops it to 0.
// The sign follows `left` alone: pressing right while left is still held keeps steering left.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class ButtonControls : public engine::Behaviour {
public:
    static constexpr float kRampPerFrame = 0.05f;

    float deltaPos = 0.0f;
    bool pressed = false;
    bool left = false;
    bool right = false;  // set and cleared, never read
    engine::Ref<engine::TextMesh> txtBulletCounter;

    void turnLeft();
    void turnRight();
    void NotTurning();
    void fire();  // the scene's weapon launcher shoots

    ButtonControls();
    void awake() override;
    void start() override;
    void update() override;

private:
    int shownAmmo_ = -1;  // the count the label shows; -1 until update first writes it
};

}  // namespace game
