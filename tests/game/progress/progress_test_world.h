#pragma once
// Helpers for the wallet and results tests: the run statics put back to their process-start values
// around every test, and a game session on a save directory (the app's own services with its SQLite
// store) for what must survive a restart. Everything else runs on testsupport::HeadlessWorld.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/hud/sound_controller.h"
#include "game/progress/total_coins.h"
#include "game/race/game_play_controller.h"
#include "game/results/end_score_displayer.h"
#include "game/state/run_state.h"
#include "game/world/damage_manager.h"
#include "support/headless_world.h"

namespace game::testing {

// Puts the run statics back before and after each test, so no test leaks a run into another.
class StaticsGuard : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

// One start of the game on a save directory: the app's services, its store a SQLite file there.
class DiskSession {
public:
    explicit DiskSession(const std::filesystem::path& dataDir) : store(install(world, dataDir)) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(testsupport::HeadlessWorld::kFrame);
    }

    engine::World world;
    engine::KeyValueStore& store;

private:
    static engine::KeyValueStore& install(engine::World& world, const std::filesystem::path& dataDir) {
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        engine::installEngineServices(world, options, {engine::AudioDeviceKind::Silent, false});
        return world.service<engine::KeyValueStore>();
    }
};

// A fresh directory for one test's save file, removed afterwards.
class SaveDirectory {
public:
    SaveDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ =
            std::filesystem::temp_directory_path() / (std::string("lanesplit-") + info->test_suite_name() +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
    }
    ~SaveDirectory() { std::filesystem::remove_all(path_); }
    SaveDirectory(const SaveDirectory&) = delete;
    SaveDirectory& operator=(const SaveDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One frame with the key going down, one with it going up.
inline void tapKey(testsupport::HeadlessWorld& h, engine::Key key) {
    h.input.feedKey(key, true);
    h.frames(1);
    h.input.feedKey(key, false);
    h.frames(1);
}

}  // namespace game::testing
