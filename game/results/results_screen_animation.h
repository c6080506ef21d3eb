#pragma once
// The results screen's own presentation, on the screen's root after its EndScoreDisplayer (components of
// one object become active in the order they were added, so the displayer has recorded the buttons'
// resting positions before this moves them away). Each time the screen opens: the buttons drop out of
// sight, the distance and overtakes count up, and when the counting is over the buttons make their
// entrance back to where they rest. The count waits while an interstitial covers the screen (the race
// opens one right after the screen), so the player sees it count; without one it starts in the same
// frame.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/results/end_score_displayer.h"

namespace game {

class ResultsScreenAnimation : public engine::Behaviour {
public:
    engine::Ref<EndScoreDisplayer> displayer;
    // Where the buttons wait during the count-up, relative to their resting local positions.
    glm::vec3 hiddenOffset{0.0f, -8.0f, 0.0f};
    // Start of the entrance after the count-up began: the distance and the overtakes take 1 s each, plus
    // a short beat so the last number settles before the buttons move.
    double buttonsDelay = 2.3;
    static constexpr float kCountDuck = 0.35f;  // the music's level while the numbers count

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void startCount();
    bool waiting_ = false;
};

}  // namespace game
