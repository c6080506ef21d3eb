#pragma once
// The player's choice of chase view. The race camera follows from the view in its scene data
// (OffectTypes[3], camRotations[3]); this behaviour, on the same camera, writes one of two presets
// there, the standard one and a closer, lower one that shows the bike larger, when the HUD's camera
// button (or C) sends "nextChaseView". The choice is kept in the store for the next races. A tall
// screen has presets of its own, and the field of view widens where the screen is narrow, so the
// whole road stays in the frame at any window shape.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class BIKECamera;

struct ChaseView {
    glm::vec3 offset{0.0f};      // written to OffectTypes[3]
    glm::vec3 rotation{0.0f};    // written to camRotations[3], Euler degrees
    float fieldOfView = 58.0f;   // vertical, degrees, at the widest screens
    float minHorizontalFov = 0;  // degrees the view keeps across at least, however narrow the screen
};

class ChaseViewPresets : public engine::Behaviour {
public:
    engine::Ref<BIKECamera> chase;     // scene data
    engine::Ref<engine::Camera> view;  // scene data
    std::vector<ChaseView> landscape;  // [0] standard, [1] close
    std::vector<ChaseView> portrait;   // the same pair for screens taller than wide

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void nextChaseView();
    int current() const { return current_; }
    // The vertical field of view that keeps `minHorizontalFov` across a screen of this aspect.
    static float fittedFieldOfView(const ChaseView& v, float aspect);

private:
    void apply();
    int current_ = 0;
    glm::vec2 appliedFor_{0.0f};
};

}  // namespace game
