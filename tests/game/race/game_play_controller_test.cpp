// The race controller: the run's start, the spawn schedule, the HUD labels and the end of the run.
#include "game/race/game_play_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/camera/bike_camera.h"
#include "game/content/highway_layout.h"
#include "game/garage/car_selection_new.h"
#include "game/hud/ui_control.h"
#include "game/menus/level_selection.h"
#include "game/pickups/coin_control.h"
#include "game/player/control_mode.h"
#include "game/player/player_bike_control.h"
#include "game/race/generate_rm.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/bike_templates.h"
#include "game/world/damage_manager.h"

namespace game {
namespace {

// The cases fit (z + 1104.015) / 10 rounded half to even, so the start line at z = -1000 already
// counts 10. Two ties show the rounding: -1099.015 gives 0.5 and becomes 0, while -1089.015 gives
// 1.5 and becomes 2.
TEST(RaceLabels, DistanceCountsTenUnitsFromTheStartLine) {
    const struct {
        float z;
        int distance;
    } cases[] = {{-1000.0f, 10},  {-1104.015f, 0}, {-990.0f, 11},     {0.0f, 110},
                 {-1099.015f, 0}, {-1089.015f, 2}, {11235.985f, 1234}};
    for (const auto& c : cases) EXPECT_EQ(GamePlayController::distanceFor(c.z), c.distance) << c.z;
}

TEST(RaceLabels, DistanceLabelIsHundredthsWithoutTrailingZeros) {
    const std::map<int, std::string> cases{{10, "0.1"}, {1234, "12.34"}, {1000, "10"},       {0, "0"},
                                           {5, "0.05"}, {101, "1.01"},   {123456, "1234.56"}};
    for (const auto& [d, text] : cases) EXPECT_EQ(GamePlayController::distanceLabel(d), text) << d;
}

TEST(RaceLabels, ScoreIsTenthsOfSecondsRoundedHalfToEven) {
    EXPECT_EQ(GamePlayController::scoreFor(12.34), 123);
    // 0.25 s is 2.5 tenths and goes down to the even 2; 0.35 s is 3.5 and goes up to the even 4.
    EXPECT_EQ(GamePlayController::scoreFor(0.25), 2);
    EXPECT_EQ(GamePlayController::scoreFor(0.35), 4);
    EXPECT_EQ(GamePlayController::scoreFor(0.0), 0);
}

// Runs the controller on a rig with a HUD but with recorders for spawn routines, so a test can
// read when each one fired. A test sets the statics it needs first, calls build() and then
// advances frames, because building already runs Awake and the first frame starts the run.
class RaceControllerTest : public ::testing::Test {
protected:
    testsupport::RaceRig rig;
    GamePlayController* race = nullptr;
    engine::GameObject* gameplayUi = nullptr;
    engine::GameObject* results = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    std::map<std::string, std::vector<double>> calls;  // spawn routine -> times it ran

    // The scene's controller on the rig's HUD, with a recorder in place of each spawn routine.
    void build() {
        engine::World& w = rig.h.world;
        const HudObjects& hud = rig.hudObjects;
        gameplayUi = hud.gameplayUi;
        left = hud.leftButton;
        right = hud.rightButton;
        results = hud.gameEndMenu;
        {
            // The controller's references must be filled in before the scope ends, because Awake
            // runs as it closes. The recorders can be registered only after that, or Awake would
            // put the real routines back over them.
            engine::World::BuildScope scope(w);
            buildAdObjects(w);
            engine::GameObject& node = w.createObject("GamePlayController");
            race = &node.addComponent<GamePlayController>();
            race->playerBIKEs = bikeTemplates();
            race->ScoreText = hud.score;
            race->distanceText = hud.distance;
            race->gameOverTxt = hud.gameOver;
            race->speedText = hud.speed;
            race->gameEndMenu = results;
            race->controlbuttons = {*left, *right};
            race->trafficPositions.assign(highway::kLanes.begin(),
                                          highway::kLanes.end());  // the road's own lanes
        }
        // Awake has registered the real routines; the timers look their names up when they fire.
        for (const char* name :
             {"generateTrafficRoadBlocks", "generateTrafficBIKEs", "generatePowerups", "generateCoins"}) {
            const std::string routine = name;
            race->registerCall(routine,
                               [this, routine] { calls[routine].push_back(rig.h.world.time().time); });
        }
    }
    // Times relative to the run's start (the first frame, where the timers were set).
    std::vector<double> sinceStart(const std::string& routine, double until) const {
        // Shifts both ways by the first frame: the limit goes up by 0.02 and the results come down
        // by it, so a call at 1.02 s is reported as 1.0. The second rounding removes the error of
        // the subtraction, which lets tests compare doubles exactly.
        std::vector<double> out;
        for (double t : timesOf(routine, until + kFirstFrame))
            out.push_back(std::round((t - kFirstFrame) * 100.0) / 100.0);
        return out;
    }
    static constexpr double kFirstFrame = 0.02;
    std::vector<double> timesOf(const std::string& routine, double until) const {
        // A routine that never fired gives an empty list. The small margin keeps a call that lands
        // on the limit itself, and rounding to hundredths hides the error built up by adding frame
        // times.
        std::vector<double> out;
        auto it = calls.find(routine);
        if (it != calls.end())
            for (double t : it->second)
                if (t <= until + 1e-6) out.push_back(std::round(t * 100.0) / 100.0);
        return out;
    }
    playerBIKEControl& bike() const { return *race->playerObj->getComponent<playerBIKEControl>(); }
    const std::string& text(const engine::Ref<engine::TextMesh>& t) const { return t->text; }
};

TEST_F(RaceControllerTest, StartPutsTheSelectedBikeOnTheLineAndHandsItOut) {
    // Statics outlive a scene, so the ones below get leftover values to prove that the new run
    // clears them; CarIndex is instead the choice the start must honour.
    CarSelectionNew::CarIndex = 4;
    coinControl::isONMagetPower = true;
    GamePlayController::overTakes = 7;
    GamePlayController::collectedCoinsCounts = 9;
    GamePlayController::isGameEnded = true;
    DamageManager::destroyCars = 3;  // the previous run's vehicles must not be paid again
    build();
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_FALSE(coinControl::isONMagetPower);
    rig.h.frames(1);
    ASSERT_TRUE(race->playerObj);
    EXPECT_EQ(race->playerObj->name(), "Arc Superbike");
    EXPECT_EQ(race->playerObj->transform().position().z, GamePlayController::kStartZ);
    EXPECT_EQ(rig.hud->playerRigidBody.get(), race->playerObj->getComponent<engine::Rigidbody>());
    EXPECT_EQ(rig.chase->targetTrans.get(), &race->playerObj->transform());
    EXPECT_EQ(race->bikeScript.get(), rig.chase)
        << "taken from the main camera when the scene leaves it empty";
    EXPECT_EQ(GamePlayController::overTakes, 0);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    EXPECT_EQ(DamageManager::destroyCars, 0);
    EXPECT_TRUE(rig.h.log.contains("GenerateRM.index:0"));
}

TEST_F(RaceControllerTest, SteeringButtonsShowOnlyInTouchMode) {
    ControlMode::mode = ControlMode::Gyro;
    build();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    // Switching the object off and on makes the controller read the mode again, at once and
    // without a frame.
    race->gameObject().setActive(false);
    ControlMode::mode = ControlMode::Touchs;
    race->gameObject().setActive(true);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
}

TEST_F(RaceControllerTest, SpawnTimersFollowTheScheduleInOneWayTraffic) {
    build();
    rig.h.seconds(15.5, 0.02);
    // The times fit two timers running together, one from 1 s every 2 s and one from 3 s every 3
    // s, so both fire at 3 and at 9.
    EXPECT_EQ(sinceStart("generateTrafficBIKEs", 9.0),
              (std::vector<double>{1.0, 3.0, 3.0, 5.0, 6.0, 7.0, 9.0, 9.0}));
    EXPECT_EQ(timesOf("generateCoins", 6.1), (std::vector<double>{0.02, 2.02, 4.02, 6.02}))
        << "the first coin group comes with the first timer pass, in the first frame";
    EXPECT_EQ(sinceStart("generatePowerups", 15.4), (std::vector<double>{15.0}));
    const std::vector<double> blocks = sinceStart("generateTrafficRoadBlocks", 15.4);
    ASSERT_GE(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], 5.0);
    const double every = blocks[1] - blocks[0];
    EXPECT_TRUE(every == 5.0 || every == 6.0) << every;
}

TEST_F(RaceControllerTest, TwoWayTrafficHasNoRoadBlocks) {
    levelSelection::trafficMode = 1;
    build();
    rig.h.seconds(12.0, 0.02);
    EXPECT_TRUE(timesOf("generateTrafficRoadBlocks", 12.0).empty());
    EXPECT_FALSE(timesOf("generateTrafficBIKEs", 12.0).empty());
}

TEST_F(RaceControllerTest, CallingOnGameStartAgainAddsASecondSetOfTimers) {
    build();
    rig.h.seconds(10.5, 0.02);
    race->OnGameStart();  // at 10.5 s, as the tilt tutorial does when it goes away
    rig.h.seconds(15.1, 0.02);
    const std::vector<double> powerups = timesOf("generatePowerups", 25.6);
    ASSERT_EQ(powerups.size(), 2u) << "the first set's and the second set's first power-up";
    EXPECT_NEAR(powerups[0], 15.0 + kFirstFrame, 1e-6);
    // The tolerance is one frame of 0.02 s plus a little for rounding. The list is read up to 25.6
    // s, which is all the time that has run: 10.5 + 15.1.
    EXPECT_NEAR(powerups[1], 10.5 + 15.0, 0.021) << "15 s after the second call";
    EXPECT_EQ(rig.h.log.count("GenerateRM.index:0"), 2);
}

TEST_F(RaceControllerTest, LabelsShowScoreDistanceAndSpeed) {
    GenerateRM::currentRM = 3;
    GamePlayController::score = 555;  // a previous run's
    build();
    rig.h.frames(2, 0.02);
    EXPECT_TRUE(rig.h.log.contains("GenerateRM.index:3"));
    EXPECT_EQ(text(race->speedText), "66");
    rig.h.seconds(1.0, 0.02);
    // The position can be newer than the distance computed from it. A 0.02 s frame at 66 units a
    // second is 1.32 units, or 0.13 of a count, so one frame can cross at most one rounding step.
    EXPECT_NEAR(GamePlayController::distanceTravelled,
                GamePlayController::distanceFor(playerBIKEControl::thisPosition.z), 1);
    EXPECT_EQ(text(race->distanceText),
              GamePlayController::distanceLabel(GamePlayController::distanceTravelled));
    // 1.04 s have passed, two frames and then a second, so this brings the clock to 12.34 s and
    // the score to 123.4 tenths, rounded to 123.
    rig.h.seconds(12.34 - 1.04, 0.02);
    EXPECT_EQ(GamePlayController::score, 123);
    rig.h.world.setTimeScale(0.0);  // paused: the score holds
    rig.h.frames(100, 0.02);
    EXPECT_EQ(GamePlayController::score, 123);
    EXPECT_EQ(text(race->ScoreText), "123");
}

TEST_F(RaceControllerTest, WhileTheBikeStandsOnTheStartLineTheLabelsShowTheStart) {
    GamePlayController::score = 555;  // a previous run's values, overwritten by the first live frames
    // Were this old position used, the label would read 5.43, as (4321 + 1104.015) / 10 rounds to
    // 543. The start line gives 10, shown as 0.1.
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 4321.0f};
    build();
    // Frame 1 creates the bike, which publishes z = -1000 in its first motion step; frame 2 computes
    // the distance from it, and frame 3's physics step writes the label.
    rig.h.frames(3, 0.02);
    EXPECT_EQ(text(race->distanceText), "0.1");
    EXPECT_EQ(text(race->ScoreText), "0");
}

TEST_F(RaceControllerTest, TheCrashStopsSpawningHidesTheHudAndOpensTheResultsFiveSecondsLater) {
    build();
    rig.h.seconds(4.0, 0.02);
    const size_t spawned = calls["generateTrafficBIKEs"].size();
    GamePlayController::isGameEnded = true;  // what the crash does, then it raises the event
    playerBIKEControl::gameEnded.raise(nullptr);
    // The event's handler works at once, before another frame: it hides the HUD and disables the
    // controller, which keeps the labels from being rewritten.
    EXPECT_FALSE(gameplayUi->activeSelf());
    EXPECT_FALSE(race->enabled());
    const std::string lastScore = text(race->ScoreText);
    // 4.9 s and then 0.2 s more bracket the five-second delay, which runs on although the
    // controller is disabled.
    rig.h.seconds(4.9, 0.02);
    EXPECT_EQ(calls["generateTrafficBIKEs"].size(), spawned) << "no spawn after the crash";
    EXPECT_FALSE(results->activeSelf());
    EXPECT_GT(rig.chase->speed, 0.0f);
    rig.h.seconds(0.2, 0.02);
    EXPECT_TRUE(results->activeSelf());
    EXPECT_EQ(rig.chase->speed, 0.0f) << "the camera's drift stops as the results open";
    EXPECT_EQ(text(race->ScoreText), lastScore) << "the labels keep their last values";
    EXPECT_EQ(playerBIKEControl::gameEnded.handlerCount(), 0u);
}

TEST_F(RaceControllerTest, WithoutTheHudRootTheResultsNeverOpen) {
    build();
    rig.h.frames(2);
    // The crash handler looks the HUD root up by its tag. With the tag gone the lookup fails and
    // the handler does not get as far as opening the results; guard keeps the failure inside, and
    // it ends up in the log.
    gameplayUi->setTag("Untagged");
    rig.h.world.guard(nullptr, "crash", [] { playerBIKEControl::gameEnded.raise(nullptr); });
    rig.h.seconds(6.0);
    EXPECT_FALSE(results->activeSelf());
    EXPECT_TRUE(rig.h.log.contains("object tagged GameplayUI"));
}

TEST_F(RaceControllerTest, AFrameAfterTheEndBlanksTheLabels) {
    build();
    rig.h.frames(2);
    GamePlayController::isGameEnded = true;  // the controller still enabled: no crash event came
    rig.h.frames(1);
    // Unlike after a crash event, the controller still runs and sees the ended flag: it empties
    // score and distance and writes the game-over text.
    EXPECT_EQ(text(race->ScoreText), "");
    EXPECT_EQ(text(race->distanceText), "");
    EXPECT_EQ(text(race->gameOverTxt), "GAME OVER :(");
}

}  // namespace
}  // namespace game
