/*
 * Drives whole runs through runApplication with parsed flags and checks exit codes, messages,
 * frame counts and files left in the data folder. A GameHooks value is the test's way in: setup
 * registers scenes, beforeFrame feeds input or asks to quit, and onExit copies results out. The
 * behaviours log into static members, since a test sees the world only inside the hooks and checks
 * its results after the run has returned. Those statics outlive a run, so they have to be cleared
 * before the next one that is checked.
 */
#include "engine/app/application.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_record.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

// The counters are shared by all instances and carry over between runs, so a test that checks them
// resets both first.
class FrameCounter : public Behaviour {
public:
    static inline int updates = 0;
    static inline bool spaceSeen = false;
    void update() override {
        ++updates;
        if (world().service<Input>().keyDown(Key::Space)) spaceSeen = true;
    }
};

// Each frame's length and the frames (from 0) in which Space went down, as the world saw them.
class FrameLog : public Behaviour {
public:
    static inline std::vector<float> dts;
    static inline std::vector<long long> spaceFrames;
    void update() override {
        dts.push_back(time().unscaledDeltaTime);
        // This frame's length is already in dts, so its index is size minus one: with three
        // entries stored, the press belongs to frame 2.
        if (world().service<Input>().keyDown(Key::Space))
            spaceFrames.push_back(static_cast<long long>(dts.size()) - 1);
    }
};

// Building the hooks also empties the shared logs. Call it once per run, and copy out whatever is
// still needed from the run before. An empty log after a run then means that no frame was updated.
GameHooks frameLogGame() {
    FrameLog::dts.clear();
    FrameLog::spaceFrames.clear();
    GameHooks hooks;
    // Both values reach the replay check: a record made by this game is refused by compatibility
    // number, and the message quotes the release.
    hooks.release = "test 1";
    hooks.compatibility = 1;
    hooks.setup = [](World& w, const AppOptions&) {
        w.scenes().add("Log", 0, [](World& world) { world.createObject("log").addComponent<FrameLog>(); });
    };
    return hooks;
}

class ApplicationTest : public ::testing::Test {
protected:
    // The process id and test name keep test processes running side by side out of each other's
    // folder. This only builds the path. A test that puts a file there before its first run has to
    // create the folder itself.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lanesplit-app-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~ApplicationTest() override { std::filesystem::remove_all(dir); }

    // Puts the flags every headless test needs before the extra ones. EXPECT rather than ASSERT,
    // because a fatal GoogleTest assertion can't be used in a function that returns a value.
    AppOptions headless(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ParsedArgs r = tryParseArgs(args);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.options;
    }
    // The three pointers are outputs, written by onExit alone. A run that is refused before it
    // starts leaves them as they were, which the tests use to tell that nothing ran.
    static GameHooks countingGame(std::string* loadedScene, long long* frames, double* seconds) {
        GameHooks hooks;
        hooks.setup = [](World& w, const AppOptions&) {
            // Scene 1 is registered before scene 0 on purpose: the default scene must follow the
            // number, while the list in the unknown-scene message follows the order of
            // registration.
            w.scenes().add("Other", 1, [](World& world) { world.createObject("other"); });
            w.scenes().add("Counting", 0,
                           [](World& world) { world.createObject("counter").addComponent<FrameCounter>(); });
        };
        hooks.beforeFrame = [](World& w, long long frame) {
            // Frame 10 comes early enough for the two-second run and is never reached by the 0.1
            // second ones, which last about six frames.
            if (frame == 10) w.service<Input>().feedKey(Key::Space, true);
        };
        // Captures the pointers by value, so the hook may outlive this function, but what they
        // point to must live until runApplication returns.
        hooks.onExit = [=](World& w) {
            *loadedScene = w.activeScene() ? w.activeScene()->name : "";
            *frames = w.time().frameCount;
            *seconds = w.time().unscaledTime;
            // Leaves a value in the store for the run to save; the first test then looks for
            // progress.db in the data folder.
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
    // Headless time moves in fixed steps of 1/60 s, so 2 s is exactly 120 frames however fast the
    // machine is.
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
    EXPECT_EQ(runApplication(headless({"--seconds", "0.1", "--scene", "Other"}),
                             countingGame(&scene, &frames, &seconds)),
              0);
    EXPECT_EQ(scene, "Other");
    // A flag's name is taken exactly: another case is another name, refused with the list.
    for (const char* name : {"other", "OTHER", "Nowhere", "Other "}) {
        // A marker that onExit would overwrite. The successful run above left "Other" here, which
        // could not show whether a later run had started.
        scene = "untouched";
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApplication(headless({"--scene", name}), countingGame(&scene, &frames, &seconds)), 2);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "lanesplit: unknown scene '" + std::string(name) +
                            "' (names are exact); scenes: Other Counting\n");
        EXPECT_EQ(scene, "untouched") << "nothing ran";
    }
}

// Sets or clears environment variables for one scope and puts them back after.
class ScopedEnv {
public:
    // A null value clears the variable. The name is kept as a bare pointer, so it must outlive
    // this object, as a string literal does; the old value is copied, because setenv may
    // invalidate what getenv returned. An empty optional records "was not set", which differs from
    // set to an empty string.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() {
        // Newest first, so a variable set twice ends at its first saved value: from "o", setting
        // "x" then "y" saves "o" and "x", and undoing restores "x", then "o".
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ApplicationTest, WithoutADisplayTheWindowGameSaysSoAndExitsWhileHeadlessStillRuns) {
    ScopedEnv env;
    // SDL_VIDEODRIVER goes too: it can name a driver that needs no display, as the offscreen tests
    // below do.
    for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) env.set(var, nullptr);
    std::string scene;
    long long frames = 0;
    double seconds = 0;
    ParsedArgs window = tryParseArgs({"--data-dir", dir.string()});
    ::testing::internal::CaptureStderr();
    // Exit code 1 is for a missing display; a refused scene name or record gives 2.
    EXPECT_EQ(runApplication(window.options, countingGame(&scene, &frames, &seconds)), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no display: use --headless or --screenshot\n");
    EXPECT_TRUE(scene.empty()) << "nothing ran";
    // Still without a display, so this shows that the headless path doesn't ask for one.
    EXPECT_EQ(runApplication(headless({"--seconds", "0.1"}), countingGame(&scene, &frames, &seconds)), 0);
    EXPECT_EQ(scene, "Counting");
}

// The cap is a lower bound on the time frames take, which sleeping guarantees: it can't pass by luck.
// Its own suite: it opens a GL context, whose driver threads the leak scan can't stop (see ./run).
using WindowLoop = ApplicationTest;
TEST_F(WindowLoop, NeverRendersFasterThanTheCap) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "offscreen");
    constexpr long long kFrames = 30;
    // The display's rate (the offscreen display reports none: 60 per second), then the game's own cap.
    for (int cap : {0, 30}) {
        SCOPED_TRACE(cap);
        GameHooks hooks;
        hooks.setup = [cap](World& w, const AppOptions&) {
            w.scenes().add("Empty", 0, [](World&) {});
            Screen::of(w).setFrameCap(cap);
            Screen::of(w).setVsync(false);  // the cap alone paces
        };
        hooks.beforeFrame = [](World& w, long long frame) {
            if (frame == kFrames) w.requestQuit();
        };
        ParsedArgs window = tryParseArgs({"--data-dir", dir.string(), "--width", "64", "--height", "64"});
        // Start-up and shutdown are timed as well. They can only lengthen the measured time, which
        // is harmless to a lower bound.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runApplication(window.options, hooks), 0);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Thirty frames have 29 gaps between them, and the first needn't wait. The bound is 29/60,
        // about 0.48 s, for cap 0 and 29/30, about 0.97 s, for cap 30.
        EXPECT_GE(elapsed, (kFrames - 1) / (cap > 0 ? cap : 60.0));
    }
}

// The window's own frame times and input give way to the record's while it lasts.
TEST_F(WindowLoop, AReplayTakesTheRecordsFrameTimesAndInputThenTheLiveOnesAgain) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "offscreen");
    InputRecord rec;
    rec.compatibility = 1;
    rec.scene = "Log";
    // 0.05 s is three times a 60 per second frame, so recorded frame lengths stand out from live
    // ones.
    for (int i = 0; i < 6; ++i) rec.frames.push_back({0.05, {}});
    rec.frames[2].events.push_back({.kind = InputEvent::Kind::Key, .key = Key::Space, .down = true});
    std::filesystem::create_directories(dir);
    ASSERT_EQ(writeRecordFile(dir / "r.lsr", rec), "");
    GameHooks hooks = frameLogGame();
    hooks.beforeFrame = [](World& w, long long frame) {
        // Runs past the six recorded frames, so that live ones follow in the same run.
        if (frame == 9) w.requestQuit();
    };
    ParsedArgs window = tryParseArgs({"--data-dir", dir.string(), "--width", "64", "--height", "64",
                                      "--replay", (dir / "r.lsr").string()});
    ASSERT_TRUE(window.ok()) << window.error;
    ASSERT_EQ(runApplication(window.options, hooks), 0);
    // Fatal, because index 7 is read below.
    ASSERT_GE(FrameLog::dts.size(), 8u);
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(FrameLog::dts[i], 0.05f) << i;
    // Frame 6, the first after the record, is left unchecked; frame 7 has to be back on live time.
    // The limit sits just under the recorded 0.05 s, leaving room for a slow machine.
    EXPECT_LT(FrameLog::dts[7], 0.045f) << "the clock's frame again";
    EXPECT_EQ(FrameLog::spaceFrames, (std::vector<long long>{2}));
}

TEST_F(ApplicationTest, ARecordedRunReplaysItsInputAndFrameCountWithoutWhatFedIt) {
    GameHooks recording = frameLogGame();
    // Only the recording run has this hook. The replay gets plain frameLogGame() hooks, so a Space
    // press there can come from nowhere but the record.
    recording.beforeFrame = [](World& w, long long frame) {
        if (frame == 10) w.service<Input>().feedKey(Key::Space, true);
    };
    ASSERT_EQ(
        runApplication(headless({"--seconds", "0.5", "--seed", "42", "--record", (dir / "r.lsr").string()}),
                       recording),
        0);
    // A copy, since the next frameLogGame() clears the log. One entry is expected although the key
    // is never released: keyDown reports the frame it went down, not the time it is held.
    const std::vector<long long> recordedSpace = FrameLog::spaceFrames;
    ASSERT_EQ(recordedSpace.size(), 1u);
    const DecodedRecord d = readRecordFile(dir / "r.lsr", 1);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.record->seed, 42u);
    // 0.5 s at 60 frames per second.
    EXPECT_EQ(d.record->frames.size(), 30u);
    const InputEvent screen{.kind = InputEvent::Kind::Screen, .value = {1280, 720, 0}};
    EXPECT_EQ(d.record->frames[0].events, std::vector<InputEvent>{screen}) << "the screen, once";

    // No --seconds here: the record alone decides that the run lasts 30 frames.
    ASSERT_EQ(runApplication(headless({"--replay", (dir / "r.lsr").string()}), frameLogGame()), 0);
    EXPECT_EQ(FrameLog::spaceFrames, recordedSpace);
    EXPECT_EQ(FrameLog::dts.size(), 30u) << "as long as the record";

    // A record of another ride compatibility is refused before anything runs.
    GameHooks newer = frameLogGame();
    newer.compatibility = 2;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runApplication(headless({"--replay", (dir / "r.lsr").string()}), newer), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "rides by compatibility 1 (release test 1), this game by 2"),
              std::string::npos);
    EXPECT_TRUE(FrameLog::dts.empty());
}

TEST_F(ApplicationTest, ASecondGameOnTheSameDataFolderSaysSoInOneLine) {
    std::filesystem::create_directories(dir);
    const int held = ::open((dir / ".running.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, not to the process. Holding it through
    // this descriptor therefore blocks a lock taken through a separate open, even within the same
    // process.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);  // as a running game holds it
    Log::Capture log;
    std::string scene;
    long long frames = 0;
    double seconds = 0;
    // The held lock brings a warning only; the run still goes ahead and exits 0.
    EXPECT_EQ(runApplication(headless({"--seconds", "0.1"}), countingGame(&scene, &frames, &seconds)), 0);
    EXPECT_EQ(log.count("Another game is running on the data folder " + dir.string() +
                        ": both may play, and each one's progress is saved"),
              1);
    ::close(held);
    // The lock went with the descriptor. Dropping the earlier lines makes the last check speak for
    // the second run alone.
    log.clear();
    EXPECT_EQ(runApplication(headless({"--seconds", "0.1"}), countingGame(&scene, &frames, &seconds)), 0);
    EXPECT_FALSE(log.contains("Another game"));
}

}  // namespace
}  // namespace engine
