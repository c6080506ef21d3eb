#pragma once
// The settings screen that chooses how the rider steers: the on-screen buttons (Touchs) or by tilting
// the device (Gyro). The choice is stored under "ControMode" at once and published in `mode`, which the
// race controller and the bike read. Two interface buttons (touch, tilt) call touchButon and gyroButton;
// the screen's 3D objects are dispatched by name: a press on "save" closes the screen, a release on
// "Touch" or "Gyro" changes the mode but leaves the interface buttons' look alone.
#include <optional>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"
#include "engine/physics/raycast_hit.h"
#include "game/state/run_state.h"

namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class ControlMode : public engine::Behaviour {
public:
    using Mode = state::Steering::Mode;
    using Control = Mode;
    static constexpr Mode Touchs = state::Steering::Touchs;
    static constexpr Mode Gyro = state::Steering::Gyro;

    std::optional<engine::RaycastHit> hit;
    engine::Ref<engine::Camera> uiCamera;
    inline static Mode& mode = state::choices.mode;
    engine::Ref<engine::GameObject> Adsmanager;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> gyroBtn;
    engine::Ref<engine::Button> touchBtn;

    ControlMode();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void touchButon();
    void gyroButton();
    void backButton();

    void press(std::string_view name);
    void release(std::string_view name);

private:
    bool closeAtFrameEnd_ = false;
    engine::HitActions presses_, releases_;
    void store(Mode m);
    void showSelected(Mode m);
};

}  // namespace game
