// The developer's screenshot key: names, the stored counter, existing files and bad folders.
#include "game/results/take_screen_shot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "game/progress/saved_keys.h"
#include "game/progress/total_coins.h"
#include "support/headless_world.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test gets its own world and its own folder, and developer mode is switched on for the test
// and put back afterwards.
struct TakeScreenShotTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    // Members are initialised in the order they are declared, so this must stay below h, whose
    // world it refers to.
    engine::Screen& screen = engine::Screen::of(h.world);
    fs::path dir;
    takeScreenShot* shot = nullptr;
    // Taken when the fixture is constructed, before SetUp changes the global.
    bool devWas = devMode;

    void SetUp() override {
        devMode = true;
        // The test's name is part of the path, so tests running side by side do not share files.
        dir = fs::temp_directory_path() /
              ("lanesplit-shots-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        // The folder is named but not created, so a test can see that the key press makes it.
        screen.setCaptureDirectory(dir / "screenshots");
        shot = &h.world.createObject("ScreenShot").addComponent<takeScreenShot>();
        h.frames(1);
    }
    void TearDown() override {
        devMode = devWas;
        fs::remove_all(dir);
    }
    // Press and release each get a frame; without the release, a second call would not look like a
    // new press.
    void pressG() {
        h.input.feedKey(engine::Key::G, true);
        h.frames(1);
        h.input.feedKey(engine::Key::G, false);
        h.frames(1);
    }
    // What the app's backend does between frames with a resolution request.
    void applyResolutionRequest() {
        if (auto r = screen.takeResolutionRequest()) screen.setSize(r->width, r->height);
    }
    int number() const { return keys::get(h.store, keys::ScreenshotNumber); }
    // Taking the requests empties the list, so each call returns just the names added since the
    // last one.
    std::vector<std::string> requested() {
        std::vector<std::string> names;
        for (const std::string& p : screen.takeCaptureRequests())
            names.push_back(fs::path(p).filename().string());
        return names;
    }
};

TEST_F(TakeScreenShotTest, ThreePressesOnAFreshInstallWriteZeroOneAndTwoAndLeaveThree) {
    for (int i = 0; i < 3; ++i) {
        pressG();
        applyResolutionRequest();
    }
    // The first press names the size the screen had then: the portrait request takes hold after it.
    EXPECT_EQ(requested(), (std::vector<std::string>{"ScreenShot-1280X720-0.png", "ScreenShot-640X1136-1.png",
                                                     "ScreenShot-640X1136-2.png"}));
    // The stored number is the next one to use, not the last one used.
    EXPECT_EQ(number(), 3);
    EXPECT_EQ(shot->resolution, "640X1136");
    EXPECT_TRUE(fs::is_directory(dir / "screenshots"));
}

TEST_F(TakeScreenShotTest, AsksForTheWindowedPortraitResolution) {
    // Starting from full screen makes the windowed request below a real change.
    screen.setFullScreenState(true);
    pressG();
    const auto request = screen.takeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, takeScreenShot::kWidth);
    EXPECT_EQ(request->height, takeScreenShot::kHeight);
    EXPECT_FALSE(request->fullScreen);
}

TEST_F(TakeScreenShotTest, AnExistingFileIsNeverReplacedTheNextFreeNumberIsTaken) {
    // The stored 4 is taken, and so is 5, so the shot becomes 6 and 7 is stored for the next.
    keys::set(h.store, keys::ScreenshotNumber, 4);
    fs::create_directories(dir / "screenshots");
    for (int n : {4, 5})
        std::ofstream(dir / "screenshots" / takeScreenShot::fileName(1280, 720, n)) << "kept";
    pressG();
    EXPECT_EQ(requested(), std::vector<std::string>{"ScreenShot-1280X720-6.png"});
    EXPECT_EQ(number(), 7);
    std::ifstream kept(dir / "screenshots" / takeScreenShot::fileName(1280, 720, 4));
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
}

TEST_F(TakeScreenShotTest, ABadStoredNumberReadsAsZero) {
    // The first round stores a negative number and the second stores text under the same key. Each
    // overwrites the 1 left by the round before, so both start again from 0.
    for (bool asText : {false, true}) {
        if (asText)
            h.store.setString("number", "seven");
        else
            keys::set(h.store, keys::ScreenshotNumber, -5);
        pressG();
        EXPECT_EQ(requested(), std::vector<std::string>{"ScreenShot-1280X720-0.png"}) << asText;
        EXPECT_EQ(number(), 1);
    }
}

TEST_F(TakeScreenShotTest, AnUnwritableFolderLogsOneLineSavesNothingAndTheGameGoesOn) {
    fs::create_directories(dir);
    // A plain file in the middle of the path makes it impossible to create the folder below it.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    screen.setCaptureDirectory(dir / "blocker" / "screenshots");
    keys::set(h.store, keys::ScreenshotNumber, 2);
    // Drops whatever was logged during start-up, so the line count below covers the key press
    // alone.
    h.log.clear();
    pressG();
    EXPECT_TRUE(requested().empty());
    // A failed shot does not use up its number.
    EXPECT_EQ(number(), 2);
    ASSERT_EQ(h.log.lines().size(), 1u);
    EXPECT_NE(h.log.lines()[0].find("Screenshot not saved"), std::string::npos);
    EXPECT_NE(h.log.lines()[0].find("blocker"), std::string::npos);
    // Five more frames add no line, so the failed shot is neither retried nor reported again.
    h.frames(5);
    EXPECT_EQ(h.log.lines().size(), 1u);
}

TEST_F(TakeScreenShotTest, OutsideDeveloperModeGDoesNothing) {
    // Switched off after the component has started, so the mode has to be checked when the key is
    // pressed.
    devMode = false;
    pressG();
    EXPECT_TRUE(requested().empty());
    EXPECT_FALSE(screen.takeResolutionRequest());
    EXPECT_FALSE(h.store.hasKey("number"));
}

}  // namespace
}  // namespace game
