#pragma once
// Keeps the best run: samples the bike's path every bestrun::kSampleSeconds of race time while the run
// is live, and at the crash offers the run's record so far (the engine's recorder, the game's settings
// and the path) to the best-run file, which keeps it when its score beats the kept one.
#include <deque>
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/progress/best_run_file.h"

namespace game {

class BestRunKeeper : public engine::Behaviour {
public:
    bool kept() const { return kept_; }  // this run became the best run

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void onCrash();
    engine::Subscription gameEndedSub_;
    // Kept in blocks until the crash: a long run's path never moves in one piece mid-race.
    std::deque<glm::vec3> points_;
    float step_ = bestrun::kSampleSeconds;  // race time between two points
    bool kept_ = false;
};

}  // namespace game
