#pragma once
// The game controller on a screen of buttons: the D-pad (or the left stick) moves a visible focus, a
// highlight frame round the focused button, and A presses it exactly as a pointer press and release on
// its centre would (so every screen's own dispatch, by engine button or by the name its ray hits, runs
// as for a click). The buttons are those a pointer could press on the screen `screen()` names: objects
// below its root with a collider or an engine button, wholly on screen, that the ray through their
// centre reaches first (so a veil over the window, a dimmed menu under a pop-up or an off-screen panel
// is never focused), and that do not hold another such button (a card or backing that catches presses
// round its buttons is not one itself).
//
// The focus shows once the pad is used (that first press only shows it) and hides when the mouse or a
// finger presses; a new screen on top starts on its first button (top row, then leftmost). Moving picks the
// nearest button in that direction; at the edge the focus stays.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class PadFocus : public engine::Behaviour {
public:
    // The root of the screen the pad works now; null when none is up (the race under way).
    std::function<engine::GameObject*()> screen;
    // The highlight, with four bar children (top, bottom, left, right) of unit size; built by the scene.
    engine::Ref<engine::GameObject> frame;
    // Of the button's smaller side: the gap between its edge and the frame, and each bar's thickness.
    float frameGap = 0.07f;
    float frameThickness = 0.07f;

    engine::GameObject* focused() const { return focus_.get(); }
    bool shown() const { return shown_; }

    struct Target {
        engine::GameObject* object;
        engine::Camera* camera;
        glm::vec2 pixel;               // the centre on screen
        glm::vec2 low, high;           // its rectangle on screen
        glm::vec3 worldMin, worldMax;  // its box in the world
    };
    // What the pad can reach on the current screen, in no particular order.
    std::vector<Target> targets();

    void onDisable() override;
    void update() override;

private:
    const Target* find(const std::vector<Target>& all, const engine::GameObject* g) const;
    const Target* first(const std::vector<Target>& all) const;
    const Target* next(const std::vector<Target>& all, const Target& from, glm::vec2 direction) const;
    void placeFrame(const Target* target);

    engine::Ref<engine::GameObject> focus_;
    engine::Ref<engine::GameObject> screenSeen_;
    bool shown_ = false;
    bool pressing_ = false;  // A is down on a button: its release follows at the same spot
    bool ownPress_ = false;  // the pointer press the next frame sees is ours
    glm::vec2 pressPixel_{0.0f};
};

}  // namespace game
