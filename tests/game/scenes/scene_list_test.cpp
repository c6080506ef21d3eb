// The scene table the game registers from, and a smoke run of every scene in it: each one loads,
// rides headless for ten seconds, and writes no error line.
#include "game/scenes/scene_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/world.h"
#include "game/race/demo_autopilot.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Tests the table returned by sceneList() at three depths: the rows themselves, what
// registerScenes() makes of them in a world, and a ten-second ride in each scene. The ride is a
// parameterised suite fed from the table, so a new row gets its own run with no change here.
// lower() lets names be compared without regard to case, and isErrorLine() decides which log lines
// fail a ride.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(SceneList, NamesAndIndicesAreDistinctAndIndexTwoStaysUnused) {
    std::set<std::string> names;
    std::set<int> indices;
    for (const SceneEntry& scene : sceneList()) {
        SCOPED_TRACE(std::string(scene.name));
        EXPECT_TRUE(names.insert(lower(scene.name)).second) << "two scenes differ only in letter case";
        EXPECT_TRUE(indices.insert(scene.buildIndex).second);
        EXPECT_NE(scene.buildIndex, 2) << "index 2 would open with an interstitial";
        EXPECT_NE(scene.build, nullptr);
    }
    // With an empty table the loop above would pass without having checked anything.
    ASSERT_FALSE(sceneList().empty());
    EXPECT_EQ(lower(kHudMainMenuLoad), lower(kMainMenuSceneName));
}

TEST(SceneList, RegistersEveryEntryUnderItsNameAndIndex) {
    testsupport::HeadlessWorld h;
    registerScenes(h.world);
    ASSERT_EQ(h.world.scenes().all().size(), sceneList().size());
    for (const SceneEntry& scene : sceneList()) {
        const engine::SceneInfo* byName = h.world.scenes().find(scene.name);
        ASSERT_NE(byName, nullptr) << scene.name;
        // Comparing addresses shows that the name and the index lead to the same registered scene.
        EXPECT_EQ(byName, h.world.scenes().findByIndex(scene.buildIndex));
    }
}

// "Error" counts only at the start of a line, while the other two phrases count anywhere in it.
bool isErrorLine(const std::string& line) {
    return line.starts_with("Error") || line.find("couldn't be loaded") != std::string::npos ||
           line.find("has no receiver") != std::string::npos;
}

class SceneSmoke : public ::testing::TestWithParam<SceneEntry> {};

TEST_P(SceneSmoke, LoadsAndRidesTenSecondsWithoutAnErrorLine) {
    testsupport::HeadlessWorld h(4);
    resetProcessState();
    registerScenes(h.world);
    ASSERT_TRUE(h.world.loadScene(GetParam().name));
    DemoAutopilot pilot(4);
    const long long frames = static_cast<long long>(10.0 / testsupport::HeadlessWorld::kFrame);
    for (long long i = 0; i < frames; ++i) {
        // The pilot acts before each frame, so the frame that follows runs with its input.
        pilot.drive(h.world);
        h.frames(1);
    }
    ASSERT_NE(h.world.activeScene(), nullptr);
    // The splash moves on to the main menu by itself; every other scene stays.
    const std::string_view expected =
        GetParam().buildIndex == kSplashIndex ? kMainMenuSceneName : GetParam().name;
    EXPECT_EQ(lower(h.world.activeScene()->name), lower(expected));
    for (const std::string& line : h.log.lines()) EXPECT_FALSE(isErrorLine(line)) << line;
}

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, so scene names are bound by that too.
INSTANTIATE_TEST_SUITE_P(EveryRegisteredScene, SceneSmoke,
                         ::testing::ValuesIn(sceneList().begin(), sceneList().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
