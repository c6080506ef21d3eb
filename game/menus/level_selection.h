#pragma once
// The traffic-mode panel the garage's start button opens: one-way or two-way traffic. The first mode
// pressed sets `trafficMode` (0 one-way, 1 two-way; read by the race), hides the banner, shows the
// progress bar and loads the race scene in the background; both buttons stay locked until the scene
// changes. Its 3D objects answer a press with the click (and a bump on "dayLight" or "Sunny") and a
// release on "back" with a bump.
#include <memory>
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
class SceneLoad;
class Slider;
}  // namespace engine

namespace game {

class levelSelection : public engine::Behaviour {
public:
    std::optional<engine::RaycastHit> hit;
    engine::Ref<engine::Camera> uiCamera;
    inline static int& trafficMode = state::choices.trafficMode;
    engine::Ref<engine::Button> oneWay;
    engine::Ref<engine::Button> twoWay;
    engine::Ref<engine::Slider> loadingbar;
    engine::Ref<engine::GameObject> CarSelection;
    engine::Ref<engine::GameObject> TrafficModeSelection;

    levelSelection();

    void awake() override;
    void update() override;

    void oneWayButton();
    void twoWayButton();
    void backButton();
    engine::Routine loadLevel();
    void MouseDown(glm::vec2 position);
    void MouseUp(glm::vec2 position);

    bool loading() const { return asyncscene != nullptr; }

private:
    void beginLoad();

    engine::HitActions presses_, releases_;

    std::shared_ptr<engine::SceneLoad> asyncscene;
};

}  // namespace game
