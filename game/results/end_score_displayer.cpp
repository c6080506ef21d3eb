#include "game/results/end_score_displayer.h"

#include <memory>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/hud/sound_controller.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"
#include "game/progress/total_coins.h"
#include "game/results/run_earnings.h"
#include "game/state/run_state.h"

namespace game {
namespace {

// The scene's sound service; callers assume it exists, so a missing one stops the step like any missing
// object.
SoundController& sound() {
    return engine::require(SoundController::Static.get(), "SoundController::Static");
}

std::string number(long long n) {
    return std::to_string(n);
}

}  // namespace

// The strings must match those given to onUpdate and onComplete below; the float calls receive the
// tween's current value.
void EndScoreDisplayer::awake() {
    registerCall("startDistanceCount", [this] { startDistanceCount(); });
    registerCall("totalOverTakes", [this] { totalOverTakes(); });
    registerCall("BestDistance", [this] { BestDistance(); });
    registerCall("showButtons", [this] { showButtons(); });
    registerFloatCall("changeDistanceText", [this](float v) { changeDistanceText(v); });
    registerFloatCall("changeOverTakeText", [this](float v) { changeOverTakeText(v); });
}

void EndScoreDisplayer::onEnable() {
    const RunCounters run{state::run.collectedCoinsCounts, state::run.distanceTravelled, state::run.overTakes,
                          state::run.destroyCars};
    const RunEarnings earned = earningsOf(run);

    // 1. Resting positions of the buttons, for their entrance.
    WIRED_AT(originalPositions, 0) = playAgainButton->transform().localPosition();
    WIRED_AT(originalPositions, 1) = mainMenuButton->transform().localPosition();
    // 2-6. Counts and what each earned.
    coinsText->text = number(run.collectedCoins);
    coinCashText->text = number(earned.coinCash);
    distancetext->text = distanceKmText(run.distanceTravelled);
    distanceCashText->text = number(earned.distanceCash);
    overTakesText->text = number(run.overTakes);
    overTakeCashText->text = number(earned.overTakeCash);
    totalCash = earned.total;
    totalcash->text = number(totalCash);
    scoreText->text = number(state::run.score);
    destroyedCarsNumTxt->text = number(run.destroyedCars);
    destroyedCarsCashTxt->text = number(earned.destroyedCarsCash);
    // 7. Best score.
    BestDistance();
    // 8. Credit the run straight into the stored balance; no wallet object is running in the race.
    auto& store = world().service<engine::KeyValueStore>();
    stored::addToBalance(store, totalCash);
    // 9. The ambience stays off for the rest of the scene.
    sound().BgSoundsObj->setActive(false);
}

void EndScoreDisplayer::BestDistance() {
    auto& store = world().service<engine::KeyValueStore>();
    const int score = state::run.score;
    bool newBest = false;
    store.update([score, &newBest, first = std::make_shared<bool>(true)](engine::KeyValueStore& s) {
        const bool better = stored::counter(s, keys::BestScore) < score;
        if (*first) newBest = better;  // a retry may run after this frame: only the first run reports
        *first = false;
        if (better) keys::set(s, keys::BestScore, score);
    });
    if (newBest) NewSticker->setActive(true);
    bestScoreText->text = number(stored::counter(store, keys::BestScore));
}

void EndScoreDisplayer::startDistanceCount() {
    engine::Tweens::value(gameObject(), 0.0f, static_cast<float>(state::run.distanceTravelled), 1.0)
        .ease(engine::Ease::InOutCubic)
        .onUpdate(*this, "changeDistanceText")
        .onComplete(*this, "totalOverTakes");
    sound().PlayPowerPickUp();
}

void EndScoreDisplayer::changeDistanceText(float newValue) {
    sound().playCoinHit();
    // Counts in the opening's own unit, so the count ends on the text the screen opened with.
    distancetext->text = distanceKmText(static_cast<int>(roundHalfEven(newValue)));
}

void EndScoreDisplayer::totalOverTakes() {
    engine::Tweens::value(gameObject(), 0.0f, static_cast<float>(state::run.overTakes), 1.0)
        .ease(engine::Ease::InOutCubic)
        .onUpdate(*this, "changeOverTakeText")
        .onComplete(*this, "BestDistance");
}

void EndScoreDisplayer::changeOverTakeText(float newValue) {
    overTakesText->text = number(roundHalfEven(newValue));
    sound().playCoinHit();
}

void EndScoreDisplayer::showButtons() {
    sound().PlaySlider();
    showFullScreenAd.raise(nullptr);  // raises only when someone listens
    engine::Tweens::moveTo(*playAgainButton, WIRED_AT(originalPositions, 0), 0.5)
        .local()
        .ease(engine::Ease::InOutBounce);
    engine::Tweens::moveTo(*mainMenuButton, WIRED_AT(originalPositions, 1), 0.5)
        .local()
        .ease(engine::Ease::InOutBounce)
        .delay(0.6);
}

}  // namespace game
