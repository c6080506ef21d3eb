#pragma once
// A coin on the road. The bike marks it when it touches it; the coin then chases the bike a fixed
// step per frame and, once the bike has gone past it, plays the coin sound, adds a little nitrous and
// removes itself. While the magnet is on, its pickup box grows to 9 x 9 x 9 so the bike collects it
// from further away. Every coin still on the road goes when the run ends.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace engine {
class BoxCollider;
}

namespace game {

class coinControl : public engine::Behaviour {
public:
    static constexpr glm::vec3 kMagnetBox{9.0f, 9.0f, 9.0f};
    static constexpr float kStepPerFrame = 2.0f;  // times the bike's speed multiplier
    static constexpr float kNitrousPerCoin = 0.3f;
    static constexpr float kNitrousCap = state::kNitrousFull;  // coins stop adding charge at this level

    engine::Ref<engine::BoxCollider> box;  // the pickup volume on the coin's own object
    // The magnet is on. Process-wide; the race controller clears it at the start of every race.
    inline static bool& isONMagetPower = state::run.isONMagetPower;
    bool moveToPlayer = false;  // touched by the bike and not yet absorbed

    void onMagenetPower(const void* sender, const engine::EventArgs& args);
    void offMagenetPower(const void* sender, const engine::EventArgs& args);
    void resetSize();
    void onGameEnd(const void* sender, const engine::EventArgs& args);

    void onEnable() override;
    void onDisable() override;
    void update() override;  // the flight

    // A straight step from `from` toward `to` of at most `maxStep`, never past it.
    static glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);

private:
    void absorb();

    engine::Subscription magnetOnSub, magnetOffSub, gameEndedSub;
    glm::vec3 originalScale{1.0f};
    engine::Ref<engine::Transform> thisTrans;
};

}  // namespace game
