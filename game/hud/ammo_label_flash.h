#pragma once
// Tells the player why FIRE did nothing: when the trigger is pulled with no ammunition the ammunition
// label flashes red and swells for a moment (the launcher clicks at the same time).
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
class WeaponLauncher;
}  // namespace engine

namespace game {

class AmmoLabelFlash : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> label;  // scene data
    glm::vec4 flashColor{1.0f, 0.25f, 0.2f, 1.0f};
    float seconds = 0.6f;
    void awake() override;

    void start() override;
    void update() override;

    bool flashing() const { return left_ > 0.0f; }

private:
    engine::Ref<engine::WeaponLauncher> launcher_;  // the race's bike comes and goes
    int seenDryFires_ = 0;
    float left_ = 0.0f;
    glm::vec4 restColor_{1.0f};
    glm::vec3 restScale_{1.0f};
};

}  // namespace game
