#pragma once
// The race camera. While the run is live it follows the bike: in the chase view it eases toward a goal
// at a fixed lateral position and height, in the close view (camIndex 2) it stands at a per-bike height
// and distance right behind the bike. After the crash it climbs to a height of 20 and drifts forward
// until the results screen stops it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/state/run_state.h"

namespace game {

class BIKECamera : public engine::Behaviour {
public:
    static constexpr int kCloseView = 2;
    static constexpr int kViewSlot = 3;  // the element of OffectTypes and camRotations in use
    static constexpr float kStartSpeed = 0.225f;
    static constexpr float kChaseFactor = 0.15f;
    static constexpr float kDriftHeight = 20.0f;
    static constexpr float kClimbPerStep = 0.1f;

    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> thisTransform;
    // The camera that started last: a weak handle, empty once that camera is gone.
    inline static engine::Ref<BIKECamera>& Static = state::handles.bikeCamera;
    std::vector<glm::vec3> OffectTypes;
    std::vector<glm::vec3> camRotations;  // Euler degrees
    std::vector<glm::vec3> cam2Offsetforbikes;
    glm::vec3 offset{0.0f};
    float speed = 0.0f;
    int camIndex = 0;

    void ChangeCamera() {}  // the view stays the scene's for the whole run
    void disableScript();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override {
        if (Static == this) Static.reset();
    }
};

}  // namespace game
