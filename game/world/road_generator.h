#pragma once
// One segment of the endless highway. When the player rides into its trigger volume it moves its
// partner segment ahead by BlockDistance (along the partner's own forward axis) and renames it, then
// stays disarmed for 0.5 s so that one ride-through moves the partner once. After the crash a segment
// that is cooling down stays disarmed.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/run_state.h"

namespace game {

class RoadGenerator : public engine::Behaviour {
public:
    static constexpr double kRearmDelay = 0.5;

    engine::Ref<engine::GameObject> otherRoadBlock;
    float BlockDistance = 0.0f;

    void SwitchRoadBlocks() { justOnce = false; }
    void cancelDestroy(const void* sender, const engine::EventArgs& args);
    bool armed() const { return !justOnce; }
    static int nextRoadNumber() { return roadBlockCount; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Subscription gameEndedSub;
    bool justOnce = false;
    inline static int& roadBlockCount =
        state::process.roadBlockCount;  // names moved segments road1, road2... over the process
};

}  // namespace game
