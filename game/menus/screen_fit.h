#pragma once
// Scales a menu screen's content down so that its design width fits the camera's view on narrow
// (portrait) screens; on wide screens it stays at full size.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class ScreenFit : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    float designWidth = 10.0f;  // local units the content needs across

    void fit();

    void onEnable() override { fit(); }
    void lateUpdate() override { fit(); }
};

}  // namespace game
