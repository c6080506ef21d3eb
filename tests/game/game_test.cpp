// Whole headless runs through the game's own hooks: who rides, and what a run that reaches the results
// prints and saves.
#include "game/game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"
#include "game/progress/progress_test_world.h"

namespace game {
namespace {

class HeadlessGame : public testing::StaticsGuard {
protected:
    // Outlives run(), so a test can open the saved database once the application has returned.
    testing::SaveDirectory dir;

    // An empty rider leaves the flag out.
    int run(const std::string& rider) {
        std::vector<std::string> flags{"--headless", "--seconds",        "40", "--seed", "3",
                                       "--data-dir", dir.path().string()};
        if (!rider.empty()) flags.insert(flags.end(), {"--rider", rider});
        engine::ParsedArgs args = engine::tryParseArgs(flags);
        // ASSERT cannot be used in a function that returns a value, so a bad flag is reported here
        // and the run still goes on.
        EXPECT_TRUE(args.ok()) << args.error;
        return engine::runApplication(args.options, gameHooks());
    }
};

TEST_F(HeadlessGame, WithNoRiderTheBikeCrashesAndTheResultsPayOutLikeAPlayers) {
    engine::Log::Capture log;
    ASSERT_EQ(run("none"), 0);
    int results = 0;
    std::string line;
    // Finding the prefix at position 0 counts only lines that begin with it.
    for (const std::string& l : log.lines())
        if (l.rfind("results: ", 0) == 0) {
            ++results;
            line = l;
        }
    ASSERT_EQ(results, 1) << "printed once, when the screen opens";
    EXPECT_TRUE(log.contains(", crashed"));
    engine::SqliteStore save(dir.path() / "progress.db");
    const int paid = save.getInt("TotalCoins");
    EXPECT_GT(paid, 0);
    // The printed earnings must equal the stored balance. The comma closes the number, so a
    // balance of 120 does not match "earned 1200,".
    EXPECT_NE(line.find("earned " + std::to_string(paid) + ","), std::string::npos) << line;
    EXPECT_EQ(save.getInt("BestScore"), GamePlayController::score);
}

TEST_F(HeadlessGame, TheAutopilotRidesByDefault) {
    engine::Log::Capture log;
    ASSERT_EQ(run(""), 0);
    EXPECT_TRUE(log.contains("top speed")) << "the autopilot's own report";
    // The 40 seconds end without a results line, so this run never reaches the results screen,
    // unlike the riderless one.
    EXPECT_FALSE(log.contains("results: "));
}

}  // namespace
}  // namespace game
