#pragma once
// The race's nitrous charge and its three-digit HUD counter. The charge starts each race from the
// stored nitrous purchases + 10 and grows with close calls, coins and nitrous pickups. While the boost
// burns it holds the bike's speed multiplier at 1.8 and spends `nitrousDecrementSpeed` a second; at or
// below 1 the boost switches itself off and the multiplier goes back to 1.
//
// A boost the nitrous button (or Space) starts burns for at least `minimumBurst` seconds, even when the
// button is let go sooner: a tap shows its flame, sound and a moving counter instead of one frame of
// nothing. Held longer, the boost burns while held, as before.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace engine {
class TextMesh;
}

namespace game {

class NitrousIndicator : public engine::Behaviour {
public:
    static constexpr int kStartBonus = 10;
    static constexpr float kBoostMultiplier = state::kBoostMultiplier;
    static constexpr float kMaxCharge = state::kNitrousFull;
    static constexpr float kEmpty = 1.0f;  // at or below this the boost cannot burn

    engine::Ref<engine::TextMesh> countDown;
    // The indicator that became active last: a weak handle, empty once that indicator is gone.
    inline static engine::Ref<NitrousIndicator>& Static = state::handles.nitrousIndicator;
    inline static float& NitrousCount = state::run.NitrousCount;
    bool& isNitrousOn = state::run.isNitrousOn;  // the HUD asks for the boost through the run state
    engine::Ref<engine::GameObject> scaler;      // turned over by timerDone
    // Charge a burning boost spends per second of game time (so a pause holds it).
    float nitrousDecrementSpeed = 5.0f;
    // Shortest burn of a boost started by the nitrous button, seconds of game time (2 units of charge
    // at the usual spend, enough to move the counter).
    float minimumBurst = 0.4f;

    // Ends the boost at or below 1, then shows the charge.
    void UpdateNitrousDisplay();
    // Flips `scaler` and slides the indicator off to the left (for scene bindings).
    void timerDone();

    // The counter's text: nearest integer (halves to even), padded with "0" to three characters.
    static std::string chargeText(float charge);

    NitrousIndicator();
    void awake() override;
    void onEnable() override;  // the charge restarts from the stored purchases + 10
    // The boost frame. It runs after every object's per-frame work: the HUD's held race input (its
    // multiplier of 2) is what the bike rides with in that frame, while a boost burning on its own
    // holds 1.8 into the next, and a charge that runs out ends the boost whatever ran before.
    void lateUpdate() override;
    void onDestroy() override {
        if (Static == this) Static.reset();
    }

private:
    bool wasHeld_ = false;  // the nitrous button was held in the last frame
};

}  // namespace game
