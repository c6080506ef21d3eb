#pragma once
// Every process-wide value of the game on one page. They are statics under the game's own names (kept
// as they are, odd spellings included), they survive scene changes, and each has one writer or a few
// named ones. Gameplay events go to the race controller; the HUD only shows them.
//
// Each entry: the static, its type and initial value; who writes it -> who reads it.
//
// The run: what one ride counts. resetRunState() puts these back; the race scene's build calls it,
// and the race controller's own start writes (isGameEnded and isONMagetPower when it is enabled,
// overTakes, collectedCoinsCounts and destroyCars when it starts) stay where its rules put them.
//   GamePlayController::collectedCoinsCounts         int 0
//       bike contacts (coins), race start -> coin label, results, demo report
//   GamePlayController::overTakes                    int 0
//       HUD (close calls), race start -> close-call message, results, run earnings, demo report
//   GamePlayController::isGameEnded                  bool false
//       bike contacts (crash), race enable, HUD PlayAgain -> HUD, HUD keys, chase camera, autopilot
//   DamageManager::destroyCars                       int 0
//       DamageManager (kills), race start -> results, demo report
//   coinControl::isONMagetPower                      bool false
//       coinControl (magnet events), race enable -> coinControl
//   JustOneHeavyVechileOnScene::isHeavyVechileOnScene  bool false
//       JustOneHeavyVechileOnScene (the one heavy vehicle) -> JustOneHeavyVechileOnScene
//
// Rewritten as the race runs (a new run shows the last values until its first frame writes them):
//   GamePlayController::distanceTravelled            int 0
//       race controller, each frame -> results, run earnings, autopilot
//   GamePlayController::score                        int 0
//       race controller, each frame -> race controller (score label), results
//   playerBIKEControl::CurrentBikeSpeed              float 0
//       the bike, each step -> race controller (speed label), autopilot
//   playerBIKEControl::thisPosition                  vec3 0
//       the bike, each frame -> race, traffic, coins, scenery, heavy-vehicle slot, census, autopilot
//   playerBIKEControl::isDoubleSpeed                 float 1
//       HUD (race and nitrous), nitrous indicator, the bike (start, crash) -> the bike, coinControl
//   playerBIKEControl::moveHorizontalValue           float 0
//       ButtonControls (touch steering) -> the bike
//   UIControl::isBrakesOn                            bool false
//       HUD (brake button) -> the bike
//   NitrousIndicator::NitrousCount                   float 0
//       nitrous indicator (saved charge at start, burn), coins, close calls, pickups -> HUD, coins
//   Ammunition::sharedAmmo()                         int 0
//       every bike's weapon launcher (shots), ammunition pickups -> ammunition label
//   SoundController::_tempVol                        float 1
//       SoundController, the bike (brake fade) -> SoundController
//
// Choices and process flags that cross scenes (the menus will write the choices; until they exist,
// the app's flags do):
//   BIKESelection::BIKEIndex                         int 0
//       menus -> HUD (needle), chase camera, the bike
//   CarSelectionNew::CarIndex                        int 0
//       menus -> race controller (which bike spawns)
//   ControlMode::mode                                ControlMode::Mode Touchs
//       menus -> race controller (steering buttons), the bike
//   levelSelection::trafficMode                      int 0
//       menus, --traffic -> race controller, spawning, autopilot
//   GenerateRM::currentRM                            int 0
//       GenerateRM (the scenery variant) -> race controller (start log line)
//   devMode                                          bool false
//       --dev -> the wallet (G and D keys)
//   AdmobBanner::created, Interstitial::created      bool false
//       the ad holders, once a process -> the ad holders
//   stored::pin() values                             none
//       the replay's settings (applyRun) -> the stored-values readers
//   bestrun::setFolder()                             empty: no best run kept
//       the game's setup (the data folder) -> the best-run keeper, the ghost
//   RoadGenerator::roadBlockCount                    int 1
//       RoadGenerator (names moved segments) -> RoadGenerator; private and never reset: names only
//
// Static handles: weak references (engine::Ref), empty once their object is gone, each set by its
// behaviour when it becomes active or starts:
//   UIControl::Static, NitrousIndicator::Static, BIKECamera::Static, SoundController::Static,
//   TotalCoins::staticInstance
//
// Static events (handlers run in the order added; subscribers hold a subscription that removes itself):
//   playerBIKEControl::gameEnded                     the bike's crash -> race, HUD, road, coins
//   playerBIKEControl::switchOnMagnetPower / switchOFFMagnetPower
//                                                    bike contacts -> coins
//   EndScoreDisplayer::showFullScreenAd              the results opening -> whoever shows the ad
//
// Not state: the caches of generated content (meshes, textures such as hudtex::shared(), sound clips)
// are built once a process and never change what the game does.

namespace game {

// The run's counters and flags (the first group) back to their initial values.
void resetRunState();

// Every value above back to what a fresh process has: the run, the race's values, the choices, the
// static handles and the static events' handlers. Test fixtures call it before they build a world,
// since tests share one process.
void resetProcessState();

}  // namespace game
