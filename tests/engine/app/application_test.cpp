#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

class FrameCounter : public Behaviour {
public:
    static inline int updates = 0;
    static inline bool spaceSeen = false;
    void update() override {
        ++updates;
        if (world().service<Input>().keyDown(Key::Space)) spaceSeen = true;
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lanesplit-app-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~ApplicationTest() override { std::filesystem::remove_all(dir); }

    AppOptions headless(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ParsedArgs r = tryParseArgs(args);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.options;
    }
    static GameHooks countingGame(std::string* loadedScene, long long* frames, double* seconds) {
        GameHooks hooks;
        hooks.setup = [](World& w, const AppOptions&) {
            w.scenes().add("Other", 1, [](World& world) { world.createObject("other"); });
            w.scenes().add("Counting", 0,
                           [](World& world) { world.createObject("counter").addComponent<FrameCounter>(); });
        };
        hooks.beforeFrame = [](World& w, long long frame) {
            if (frame == 10) w.service<Input>().feedKey(Key::Space, true);
        };
        hooks.onExit = [=](World& w) {
            *loadedScene = w.activeScene() ? w.activeScene()->name : "";
            *frames = w.time().frameCount;
            *seconds = w.time().unscaledTime;
            w.service<KeyValueStore>().setInt("ran", 1);
        };
        return hooks;
    }
};

TEST_F(ApplicationTest, HeadlessRunSimulatesTheSecondsLoadsSceneZeroAndExitsZero) {
    FrameCounter::updates = 0;
    FrameCounter::spaceSeen = false;
    std::string scene;
    long long frames = 0;
    double seconds = 0;
    EXPECT_EQ(runApplication(headless({"--seconds", "2"}), countingGame(&scene, &frames, &seconds)), 0);
    EXPECT_EQ(scene, "Counting");
    EXPECT_EQ(frames, 120);
    EXPECT_NEAR(seconds, 2.0, 1e-9);
    EXPECT_EQ(FrameCounter::updates, 120);
    EXPECT_TRUE(FrameCounter::spaceSeen);                       // scripted input reached the behaviours
    EXPECT_TRUE(std::filesystem::exists(dir / "progress.db"));  // the save went to --data-dir
}

TEST_F(ApplicationTest, SceneFlagPicksTheSceneAndAnUnknownOneExitsTwo) {
    std::string scene;
    long long frames = 0;
    double seconds = 0;
    EXPECT_EQ(runApplication(headless({"--seconds", "0.1", "--scene", "other"}),
                             countingGame(&scene, &frames, &seconds)),
              0);
    EXPECT_EQ(scene, "Other");  // names are matched regardless of case
    scene = "untouched";
    EXPECT_EQ(runApplication(headless({"--scene", "Nowhere"}), countingGame(&scene, &frames, &seconds)), 2);
    EXPECT_EQ(scene, "untouched");  // nothing ran
}

}  // namespace
}  // namespace engine
