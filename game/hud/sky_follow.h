#pragma once
// Keeps a distant backdrop (mountains, a skyline) level with what it follows: after all per-frame
// work it stands at the target's x and z plus offset, at the height offset.y alone. Once the race has
// ended it stays where it is.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class skyFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> thisTransform;  // not wired: its own transform, taken at start
    glm::vec3 offset{0.0f};

    void start() override { thisTransform = transform(); }
    void lateUpdate() override;
};

}  // namespace game
