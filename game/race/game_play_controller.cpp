/*
 * Runs one race from spawn to results: it puts the chosen bike on the road, schedules traffic,
 * road blocks, power-ups and coins, and keeps the score, distance and speed texts current.
 * Spawning goes by name: awake() registers each method under a string, and OnGameStart() hands
 * those strings to repeating timers, so awake() has to come first. The run's position and speed
 * come from the shared state::run, and the shared game-ended event stops the timers and brings up
 * the results menu after a delay.
 */
#include "game/race/game_play_controller.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_controller.h"
#include "game/camera/bike_camera.h"
#include "game/hud/ui_control.h"
#include "game/pickups/coin_control.h"
#include "game/player/control_mode.h"
#include "game/player/player_bike_control.h"
#include "game/progress/keystash_x.h"
#include "game/race/generate_rm.h"
#include "game/state/run_state.h"
#include "game/world/damage_manager.h"

namespace game {

int GamePlayController::distanceFor(float z) {
    // Single precision, as the run's own position is; nearbyint rounds halves to even.
    const float units = (z + kDistanceOrigin) / 10.0f;
    // Halves go to the even side: 25 units past the origin give 2.5 and so 2, while 35 give 3.5
    // and so 4.
    return static_cast<int>(std::nearbyint(units));
}

// Ten points a second since the level loaded, so 12.34 s gives 123.4 and a score of 123.
int GamePlayController::scoreFor(double secondsSinceLoad) {
    return static_cast<int>(std::nearbyint(secondsSinceLoad * 10.0));
}

std::string GamePlayController::distanceLabel(int distance) {
    // The division is done in float and then widened, so 1234 becomes about 12.3400002. Rounding
    // to hundredths in double removes that tail and the label reads "12.34"; 1200 reads "12", with
    // no trailing zeros.
    const double hundredths = static_cast<double>(static_cast<float>(distance) / 100.0f);
    const double rounded = std::nearbyint(hundredths * 100.0) / 100.0;
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::general, 15).ptr;
    return std::string(buf, end);  // what "%.15g" prints
}

void GamePlayController::awake() {
    engine::checkWired(*this, {WIRED_FIELD(controlbuttons), WIRED_FIELD(playerBIKEs),
                               WIRED_FIELD(trafficCars), WIRED_FIELD(roadBlocks), WIRED_FIELD(coinsParent),
                               WIRED_FIELD(powerPickups), WIRED_FIELD(trafficPositions)});
    // These strings must match the ones passed to invoke and invokeRepeating below; renaming a
    // method means changing both.
    registerCall("OnGameStart", [this] { OnGameStart(); });
    registerCall("gameEndMenuActive", [this] { gameEndMenuActive(); });
    registerCall("changeCameraWithInterval", [this] { changeCameraWithInterval(); });
    registerCall("generateTrafficRoadBlocks", [this] { generateTrafficRoadBlocks(); });
    registerCall("generateTrafficBIKEs", [this] { generateTrafficBIKEs(); });
    registerCall("generatePowerups", [this] { generatePowerups(); });
    registerCall("generateCoins", [this] { generateCoins(); });
}

void GamePlayController::onEnable() {
    const bool touch = state::choices.mode == ControlMode::Touchs;
    // Buttons 0 and 1 are shown for touch and hidden for gyro; in other modes they stay as they
    // were.
    if (touch || state::choices.mode == ControlMode::Gyro) {
        WIRED_AT(controlbuttons, 0).setActive(touch);
        WIRED_AT(controlbuttons, 1).setActive(touch);
    }
    isGameEnded = false;
    // The handler captures this, so the subscription is kept in a member and onDisable() drops it.
    gameEndedSub = state::events.gameEnded.subscribe(
        [this](const void* s, const engine::EventArgs& a) { onGameEnd(s, a); });
    state::run.isONMagetPower = false;
    invokeRepeating("changeCameraWithInterval", kCameraChangeRate, kCameraChangeRate);
}

void GamePlayController::onDisable() {
    gameEndedSub.reset();
}

void GamePlayController::start() {
    overTakes = 0;
    OnGameStart();
    collectedCoinsCounts = 0;
    // Each run pays only for the vehicles it destroyed itself.
    DamageManager::resetRunCount();
    if (!bikeScript) {
        if (engine::Camera* main = engine::Camera::main(world()))
            bikeScript = main->gameObject().getComponent<BIKECamera>();
    }
    engine::GameObject& bike = world().instantiate(WIRED_AT(playerBIKEs, state::choices.CarIndex));
    playerObj = bike;
    const glm::vec3 p = bike.transform().position();
    // Only z is replaced; x and y stay as the prefab placed them.
    bike.transform().setPosition({p.x, p.y, kStartZ});
    engine::require(UIControl::Static, "UIControl.Static").playerRigidBody =
        bike.getComponent<engine::Rigidbody>();
    bikeScript->targetTrans = bike.transform();
}

void GamePlayController::OnGameStart() {
    if (state::choices.trafficMode == 0) {
        // Drawn once per call, so the gap between road blocks stays constant afterwards.
        const int every = random().range(5, 7);
        invokeRepeating("generateTrafficRoadBlocks", 5.0, every);
    }
    // Two timers share one spawner: one fires at 1, 3, 5, 7, 9 s and the other at 3, 6, 9 s, so at
    // 3 s and 9 s both do.
    invokeRepeating("generateTrafficBIKEs", 1.0, 2.0);
    invokeRepeating("generateTrafficBIKEs", 3.0, 3.0);
    invokeRepeating("generatePowerups", 15.0, 15.0);
    engine::Log::line("GenerateRM.index:" + std::to_string(GenerateRM::currentRM));
    invokeRepeating("generateCoins", 0.0, 2.0);
}

void GamePlayController::update() {
    ScoreText->text = std::to_string(score);
    if (isGameEnded) {
        ScoreText->text.clear();
        distanceText->text.clear();
        gameOverTxt->text = "GAME OVER :(";
        return;
    }
    distanceTravelled = distanceFor(state::run.thisPosition.z);
    score = scoreFor(time().timeSinceLevelLoad);
    const float speed = state::run.CurrentBikeSpeed;
    // The text is rebuilt only when the speed changes; the empty check makes the first frame build
    // it even if the speed equals the initial cached value.
    if (speed != shownSpeed_ || shownSpeedText_.empty()) {
        shownSpeed_ = speed;
        shownSpeedText_ = KeystashX::floatText(speed);
    }
    speedText->text = shownSpeedText_;
}

void GamePlayController::fixedUpdate() {
    if (distanceTravelled != shownDistance_ || shownDistanceText_.empty()) {
        shownDistance_ = distanceTravelled;
        shownDistanceText_ = distanceLabel(distanceTravelled);
    }
    distanceText->text = shownDistanceText_;
}

void GamePlayController::onGameEnd(const void*, const engine::EventArgs&) {
    // Cancelling has to come before the invoke below, or it would drop the results menu's call
    // along with the spawners.
    cancelInvoke();
    engine::require(world().findWithTag("GameplayUI"), "object tagged GameplayUI").setActive(false);
    invoke("gameEndMenuActive", kResultsDelay);
    setEnabled(false);
}

void GamePlayController::gameEndMenuActive() {
    bikeScript->speed = 0.0f;
    gameEndMenu->setActive(true);
    engine::require(AdsController::find(world()), "AdsController").HideAdmobBanner();
    engine::require(AdsController::find(world()), "AdsController").showAdmobInter();
}

void GamePlayController::changeCameraWithInterval() {
    engine::require(BIKECamera::Static, "BIKECamera.Static").ChangeCamera();
}

}  // namespace game
