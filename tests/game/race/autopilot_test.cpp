// The demo autopilot rides the real race scene (real spawning, traffic and physics) for a minute in
// each traffic mode without crashing, and it does ride: past real traffic, faster than cruising, over
// coins.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "game/game.h"
#include "game/menus/level_selection.h"
#include "game/player/player_bike_control.h"
#include "game/race/demo_autopilot.h"
#include "game/race/game_play_controller.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct Ride {
    int trafficMode;
    std::uint64_t seed;
};

class AutopilotRide : public ::testing::TestWithParam<Ride> {};

TEST_P(AutopilotRide, SurvivesAMinuteAmongTraffic) {
    constexpr int kFrames = 60 * 60;
    testsupport::HeadlessWorld h(GetParam().seed);
    resetProcessState();
    levelSelection::trafficMode = GetParam().trafficMode;
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    DemoAutopilot pilot(GetParam().seed);

    // Vehicles seen ahead of the bike and later behind it: passed, whichever way they drove.
    std::set<const engine::GameObject*> ahead;
    std::set<const engine::GameObject*> passed, oncomingPassed;
    int frame = 0;
    for (; frame < kFrames && !GamePlayController::isGameEnded; ++frame) {
        pilot.drive(h.world);
        h.frames(1);
        const float z = playerBIKEControl::thisPosition.z;
        for (engine::GameObject* car : h.world.findGameObjectsWithTag("trafficCar")) {
            const float carZ = car->transform().position().z;
            if (carZ > z + 10.0f) ahead.insert(car);
            if (carZ < z - 10.0f && ahead.erase(car)) {
                passed.insert(car);
                // Oncoming vehicles are turned round: they face down the road.
                if ((car->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f)).z < 0.0f)
                    oncomingPassed.insert(car);
            }
        }
    }

    EXPECT_FALSE(GamePlayController::isGameEnded)
        << "crashed after " << frame / 60.0 << " s: " << pilot.report();
    EXPECT_GE(passed.size(), 20u) << "a minute on a live highway";
    if (GetParam().trafficMode != 0)
        EXPECT_GE(oncomingPassed.size(), 8u);
    else
        EXPECT_TRUE(oncomingPassed.empty());
    // Cruising alone covers 66 units a second; the race key is held whenever the way is clear.
    EXPECT_GT(playerBIKEControl::thisPosition.z - GamePlayController::kStartZ, 1.3f * 66.0f * 60.0f);
    EXPECT_GE(GamePlayController::collectedCoinsCounts, 60) << "coins are taken when the way is clear";
}

INSTANTIATE_TEST_SUITE_P(BothTrafficModes, AutopilotRide,
                         ::testing::Values(Ride{0, 3}, Ride{0, 17}, Ride{1, 3}, Ride{1, 17}),
                         [](const ::testing::TestParamInfo<Ride>& info) {
                             return std::string(info.param.trafficMode == 0 ? "OneWay" : "TwoWay") + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace game
