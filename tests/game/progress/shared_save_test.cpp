// Payouts into a save that others use too: a second game on the same folder and a program holding a
// read lock across the payout. Nobody's coins are lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/log.h"
#include "game/progress/progress_test_world.h"
#include "game/progress/stored_values.h"
#include "game/screens/results_screen.h"

namespace game {
namespace {

class SharedSaveTest : public testing::StaticsGuard {
protected:
    // The results screen of a run that earns 268 coins (57 coins, 1234 m, 7 overtakes), opened.
    static void payOut(testing::DiskSession& game) {
        GamePlayController::collectedCoinsCounts = 57;
        GamePlayController::distanceTravelled = 1234;
        GamePlayController::overTakes = 7;
        GamePlayController::score = 80;
        auto& hud = game.world.createObject("HUD");
        engine::GameObject& root = *buildResultsScreen(game.world, &hud.transform()).root;
        game.frames(1);
        root.setActive(true);
        game.frames(1);
    }
};

TEST_F(SharedSaveTest, TwoGamesAndALockedPayoutKeepEveryCoin) {
    testing::SaveDirectory dir;
    testing::DiskSession first(dir.path()), second(dir.path());
    first.store.setInt("TotalCoins", 1000);
    payOut(second);  // reads 1000 from the file, though it loaded an empty save
    EXPECT_EQ(stored::balance(second.store), 1268);

    // Another program reads the save and keeps its transaction open across the first game's payout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::Log::Capture log;
    payOut(first);
    EXPECT_TRUE(log.contains("the change is kept and written when the file is free"));
    EXPECT_EQ(first.store.unwrittenChanges(), 2u) << "the best score and the payout";
    EXPECT_EQ(stored::balance(first.store), 1536) << "the session shows its payout meanwhile";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    first.store.flush();  // as at pause or quit
    EXPECT_EQ(first.store.unwrittenChanges(), 0u);
    testing::DiskSession later(dir.path());
    EXPECT_EQ(later.store.getInt("TotalCoins"), 1268 + 268);
    EXPECT_EQ(later.store.getInt("BestScore"), 80);
}

}  // namespace
}  // namespace game
