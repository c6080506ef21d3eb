#pragma once
// The state of one tween, shared by the TweenSystem (owner) and Tween handles (weak). Internal to the
// tween module; game code uses Tween and Tweens.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

struct TweenState {
    TweenKind kind = TweenKind::Value;
    Ref<GameObject> object;

    // Options.
    double duration = 0.0;
    double delay = 0.0;
    Ease ease = kDefaultEase;
    LoopType loop = LoopType::None;
    int cycles = -1;
    bool ignoreTimeScale = false;
    bool local = false;

    // What to reach: target position / offset / scale / punch amount / shake amplitude / Euler angles
    // of rotateBy, or a rotation; `relative` for moveBy and rotateBy.
    glm::vec3 vector{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool relative = false;
    float from = 0.0f;  // Value
    float to = 0.0f;    // Value, Fade

    // Clock readings when the tween was made: progress is measured from them, not summed per frame.
    double createdScaled = 0.0;
    double createdUnscaled = 0.0;

    // Taken when the delay is over.
    bool begun = false;
    glm::vec3 startVector{0.0f};
    glm::vec3 endVector{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float startValue = 0.0f;
    glm::vec3 shakeOffset{0.0f};  // the offset a shake has added and will take off again
    glm::vec3 shakeBase{0.0f};    // the position under the offset, and what the shake last wrote
    glm::vec3 shakeWritten{0.0f};

    bool done = false;

    std::function<void(float)> onUpdate;
    Ref<Behaviour> updateTarget;
    std::string updateMethod;
    std::function<void()> onComplete;
    Ref<Behaviour> completeTarget;
    std::string completeMethod;
};

// Ends a tween without its completion. A punch or shake puts back what it added, since both are passing
// effects that must not leave the object bumped or displaced.
void endTween(TweenState& t);

}  // namespace engine
