#pragma once
// The showcase turntable: with no finger on the screen the showcase spins by 1 degree per physics step
// about its own up axis; a finger dragged sideways over a model turns it by hand about the world up
// axis, rotationRate degrees per pixel, with no inertia. A finger resting anywhere, two fingers, or a
// finger over empty space hold it still.
//
// The mouse counts as one finger while its button is held (when no touch is down), so a drag over the
// showcase turns it on a desktop too. Movement is measured from one physics step to the next, so no drag
// is lost or counted twice when frames and physics steps do not line up.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"

namespace game {

class Moveontouch : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetItem;  // the showcase holding the bike models
    engine::Ref<engine::Camera> GUICamera;       // a ray through the touch is formed from it, not used
    engine::Ref<engine::GameObject> ambient;     // held
    float rotationRate = 1.0f;                   // degrees per pixel of sideways drag
    std::optional<engine::RaycastHit> hit;       // the last ray cast's result

    static constexpr float kRayLength = 50.0f;
    static constexpr float kSpinDegrees = 1.0f;  // per physics step while no finger is down

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    bool rotating() const { return wasRotating; }
    int mask() const { return layerMask; }

private:
    struct Finger {
        long long id;
        glm::vec2 position;
    };

    bool wasRotating = false;
    // Held, as the scene data has them; the turn has no inertia.
    glm::vec2 scrollPosition{0.0f};
    float scrollVelocity = 0.0f;
    float timeTouchPhaseEnded = 0.0f;
    float inertiaDuration = 0.5f;
    float itemInertiaDuration = 1.0f;
    float itemTimeTouchPhaseEnded = 0.0f;
    float rotateVelocityX = 0.0f;
    float rotateVelocityY = 0.0f;
    int layerMask = 260;  // layers 2 and 8; inverted at start, so the ray sees every other layer

    std::optional<long long> trackedFinger_;  // the first finger of the previous step
    glm::vec2 lastPosition_{0.0f};
};

}  // namespace game
