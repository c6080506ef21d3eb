// The best-run file keeps the higher score; a crash that cannot beat what this process knows is kept
// touches no file, while one that might re-reads the file first, so another game's better run on the
// same folder is never overwritten.
#include "game/progress/best_run_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/progress/progress_test_world.h"
#include "game/race/run_record.h"

namespace game {
namespace {

namespace fs = std::filesystem;

engine::InputRecord runWithFrames(int frames) {
    engine::InputRecord r;
    r.compatibility = kRecordCompatibility;
    for (int i = 0; i < frames; ++i) r.frames.push_back({1.0 / 60.0, {}});
    return r;
}

class BestRunFile : public testing::StaticsGuard {
protected:
    testing::SaveDirectory dir;
    void SetUp() override {
        testing::StaticsGuard::SetUp();
        fs::create_directories(dir.path());
        bestrun::setFolder(dir.path());
    }
};

TEST_F(BestRunFile, KeepsOnlyBetterRunsAndNeverOverwritesAnotherGamesBetterOne) {
    EXPECT_TRUE(bestrun::mightKeep(0)) << "nothing is known yet";
    ASSERT_TRUE(bestrun::offer(runWithFrames(3), 100));
    EXPECT_FALSE(bestrun::mightKeep(100));
    EXPECT_TRUE(bestrun::mightKeep(101));

    // A lower score is turned down without reading the file: garbage written over it stays untouched.
    { std::ofstream(bestrun::path(), std::ios::binary | std::ios::trunc) << "not a record"; }
    EXPECT_FALSE(bestrun::offer(runWithFrames(4), 60));
    EXPECT_FALSE(fs::exists(fs::path(bestrun::path()) += ".bad"));

    // A higher one reads the file first: the refused file goes aside and the new run takes its place.
    EXPECT_TRUE(bestrun::offer(runWithFrames(5), 150));
    EXPECT_TRUE(fs::exists(fs::path(bestrun::path()) += ".bad"));
    ASSERT_TRUE(bestrun::load());
    EXPECT_EQ(bestrun::scoreOf(*bestrun::load()), 150);

    // Another game on the folder keeps 300; this one still believes 150 and offers 200: the file is
    // read again and the better run stays.
    engine::InputRecord other = runWithFrames(6);
    other.settings["score"] = "300";
    ASSERT_EQ(engine::writeRecordFile(bestrun::path(), other), "");
    EXPECT_FALSE(bestrun::offer(runWithFrames(7), 200));
    EXPECT_EQ(bestrun::scoreOf(*bestrun::load()), 300);
    EXPECT_FALSE(bestrun::mightKeep(300));

    bestrun::setFolder({});
    EXPECT_FALSE(bestrun::mightKeep(1000)) << "no folder: nothing can be kept";
}

}  // namespace
}  // namespace game
