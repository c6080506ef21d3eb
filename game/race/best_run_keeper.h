#pragma once
// Keeps the best run: samples the bike's path every bestrun::kSampleSeconds of race time while the run
// is live, and at the crash offers the run's record so far (the engine's recorder, the game's settings
// and the path) to the best-run file, which keeps it when its score beats the kept one.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/progress/best_run_file.h"

namespace game {

class BestRunKeeper : public engine::Behaviour {
public:
    const bestrun::Path& path() const { return path_; }
    bool kept() const { return kept_; }  // this run became the best run

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void onCrash();
    engine::Subscription gameEndedSub_;
    bestrun::Path path_;
    bool kept_ = false;
};

}  // namespace game
