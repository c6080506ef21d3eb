#pragma once
// A tap-target ball: a release of the primary pointer that hits something within 100 units sends the
// ball from its start marker toward the hit point; on contact it pushes what it hit and leaves an
// impact effect; once out of view it is replaced by a fresh copy at its start position.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace game {

class moveTopoint : public engine::Behaviour {
public:
    static constexpr float kTapReach = 100.0f;
    static constexpr float kPushForce = 900.0f;
    static constexpr double kEffectLife = 0.3;

    engine::Ref<engine::Transform> startMarker;
    engine::Ref<engine::Transform> endMarker;  // measures the journey only
    float speed = 1.0f;
    glm::vec3 startPosition{0.0f};
    engine::Template effect;
    // The recipe of this ball, so that a copy of it can be made (scene data, like the markers).
    engine::Template ballTemplate;

    engine::GameObject& lateCreateNewBall();
    bool flying() const { return canUpdate; }
    const glm::vec3& target() const { return hitPos; }

    void start() override;
    void update() override;
    void onCollisionEnter(engine::Collision& collision) override;
    void onBecameInvisible() override;

private:
    float startTime = 0.0f;
    float journeyLength = 0.0f;
    bool canUpdate = false;
    glm::vec3 hitPos{0.0f};
    int i = 0;
};

}  // namespace game
