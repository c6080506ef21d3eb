#pragma once
// Frames the garage's showroom for the screen's shape: its perspective camera stands at one pose on a
// wide screen and at another on a tall one (a phone held upright), where the screen's free space lies
// elsewhere. Checked every frame, so a resized window follows.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class ShowroomFraming : public engine::Behaviour {
public:
    struct Pose {
        glm::vec3 position{0.0f};  // local, in the camera's parent
        glm::vec3 target{0.0f};    // the local point it looks at
    };
    engine::Ref<engine::Camera> camera;
    Pose wide;
    Pose tall;

    // Which pose a screen of this size takes: tall when it is higher than wide.
    static bool isTall(glm::vec2 screenSize) { return screenSize.y > screenSize.x; }

    void onEnable() override { frame(); }
    void lateUpdate() override { frame(); }
    void frame();
};

}  // namespace game
