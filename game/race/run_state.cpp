/*
 * Puts the game's process-wide values back to their initial state at two depths. resetRunState()
 * clears what a single ride counts, and resetProcessState() starts with it and goes on to the last
 * shown values, choices, handles, event handlers, pins and best-run folder. GamePlayController's
 * statics are references into state::run, so code that reads state::run directly sees the same
 * reset.
 */
#include "game/race/run_state.h"

#include "game/ads/admob_banner.h"
#include "game/ads/interstitial.h"
#include "game/camera/bike_camera.h"
#include "game/garage/bike_selection.h"
#include "game/garage/car_selection_new.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/menus/level_selection.h"
#include "game/pickups/coin_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/ammunition.h"
#include "game/player/control_mode.h"
#include "game/player/player_bike_control.h"
#include "game/progress/best_run_file.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"
#include "game/race/game_play_controller.h"
#include "game/race/generate_rm.h"
#include "game/results/end_score_displayer.h"
#include "game/world/damage_manager.h"
#include "game/world/just_one_heavy_vechile_on_scene.h"

namespace game {

// Leaves distanceTravelled and score alone; resetProcessState() clears those two.
void resetRunState() {
    GamePlayController::collectedCoinsCounts = 0;
    GamePlayController::overTakes = 0;
    GamePlayController::isGameEnded = false;
    DamageManager::resetRunCount();
    coinControl::isONMagetPower = false;
    // Nothing of an earlier scene can still be on the road.
    JustOneHeavyVechileOnScene::releaseSlot();
}

void resetProcessState() {
    resetRunState();

    GamePlayController::distanceTravelled = 0;
    GamePlayController::score = 0;
    playerBIKEControl::CurrentBikeSpeed = 0.0f;
    playerBIKEControl::thisPosition = glm::vec3(0.0f);
    playerBIKEControl::isDoubleSpeed = 1.0f;
    playerBIKEControl::moveHorizontalValue = 0.0f;
    UIControl::isBrakesOn = false;
    NitrousIndicator::NitrousCount = 0.0f;
    Ammunition::sharedAmmo() = 0;
    SoundController::_tempVol = 1.0f;

    BIKESelection::BIKEIndex = 0;
    CarSelectionNew::CarIndex = 0;
    ControlMode::mode = ControlMode::Touchs;
    levelSelection::trafficMode = 0;
    GenerateRM::currentRM = 0;
    devMode = false;
    AdmobBanner::resetProcessState();
    Interstitial::resetProcessState();

    // These handles and the handlers below belong to objects of an earlier world, so the next
    // world must start without them.
    UIControl::Static.reset();
    NitrousIndicator::Static.reset();
    BIKECamera::Static.reset();
    SoundController::Static.reset();
    TotalCoins::staticInstance.reset();

    playerBIKEControl::gameEnded.clear();
    playerBIKEControl::switchOnMagnetPower.clear();
    playerBIKEControl::switchOFFMagnetPower.clear();
    EndScoreDisplayer::showFullScreenAd.clear();

    // Pins set by applyRun() outlive the world they were made for; left in place, they would feed
    // one replay's saved values to the next run.
    stored::unpinAll();
    bestrun::setFolder({});
}

}  // namespace game
