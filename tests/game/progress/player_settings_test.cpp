// The player settings: each one kept across a reopening of the save and taking effect (tilt in the
// bike's steering, reduced motion at the crash and in the streaks, the frame cap and vsync on the screen,
// the window's size and full screen), and an unusable stored value read as the default with one line.
#include "game/progress/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/storage/sqlite_store.h"
#include "engine/tween/tween_system.h"
#include "game/menus/player_settings_panel.h"
#include "game/player/control_mode.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/progress/window_memory.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A world on a real save file in a folder of its own.
struct SavedWorld {
    // The input and the store go into the world before the panel is added, so the panel can look
    // them up from its first call on.
    explicit SavedWorld(const fs::path& file) {
        world.addService(std::make_unique<engine::Input>());
        world.addService<engine::KeyValueStore>(std::make_unique<engine::SqliteStore>(file));
        panel = &world.createObject("Settings").addComponent<PlayerSettingsPanel>();
    }
    engine::World world;
    // Points at the component inside the world above, so it is good only as long as that world
    // lives.
    PlayerSettingsPanel* panel = nullptr;
};

TEST(PlayerSettings, EachChangeIsKeptAcrossAReopeningOfTheSave) {
    // The process id keeps test processes running at the same time out of each other's folders,
    // and the removal below clears whatever an earlier run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("lanesplit-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "progress.db";
    {
        // The inner scope ends the world, and with it this store, before the file is opened again,
        // so the values checked afterwards must have come from disk.
        SavedWorld w(file);
        EXPECT_EQ(w.panel->settings().tiltSensitivity, 100);
        // Each press adds 25, so two presses take the sensitivity from 100 to 150.
        w.panel->sensitivityUp();
        w.panel->sensitivityUp();
        // A device tilted by half a g sideways: 0.5 and 0.866 together make a vector of length
        // one. The level is kept in thousandths of a g, so calibrating here stores 500. The step
        // comes between feeding and calibrating so that the reading has a frame to arrive in.
        w.world.service<engine::Input>().feedAcceleration({0.5f, 0.0f, -0.866f});
        w.world.step(1.0 / 60.0);
        w.panel->calibrate();
        w.panel->toggleReducedMotion();
        w.panel->cycleFrameCap();  // display -> 30
        w.panel->cycleFrameCap();  // -> 60
        w.panel->toggleVsync();
        w.panel->toggleFullScreen();
        EXPECT_TRUE(w.panel->settings().ghost) << "on by default";
        w.panel->toggleGhost();
        w.panel->cycleView();  // auto -> fast
        EXPECT_EQ(engine::Screen::of(w.world).chosenRenderScale(), 0.5f) << "applied at once";
        EXPECT_EQ(engine::Screen::of(w.world).chosenMsaa(), 0);
        w.panel->cycleView();  // -> sharp
        EXPECT_EQ(engine::Screen::of(w.world).chosenRenderScale(), 1.0f);
        EXPECT_EQ(engine::Screen::of(w.world).chosenMsaa(), 4);
        EXPECT_EQ(engine::Screen::of(w.world).frameCap(), 60) << "applied at once";
        EXPECT_FALSE(engine::Screen::of(w.world).vsync());
        // Taking the request also removes it from the screen. Here it shows that the toggle asked
        // for full screen at once, besides storing the choice.
        EXPECT_TRUE(engine::Screen::of(w.world).takeResolutionRequest()->fullScreen);
    }
    engine::SqliteStore reopened(file);
    const PlayerSettings s = PlayerSettings::read(reopened);
    EXPECT_EQ(s.tiltSensitivity, 150);
    EXPECT_EQ(s.tiltLevel, 500);
    EXPECT_TRUE(s.reducedMotion);
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_FALSE(s.vsync);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_FALSE(s.ghost);
    EXPECT_EQ(s.view, PlayerSettings::View::Sharp);
    EXPECT_EQ(reopened.getInt("ghost"), 0) << "the key the race reads before it places the ghost";
    fs::remove_all(dir);
}

// Sensitivity moves in steps of 25 and stops at 50 and 200 instead of wrapping, while the frame
// cap and the view go round in a circle. A cap of 0 stands for the display's own rate.
TEST(PlayerSettings, SensitivityStepsStayInRangeAndTheFrameCapCycles) {
    EXPECT_EQ(PlayerSettings::nextSensitivity(100, 1), 125);
    EXPECT_EQ(PlayerSettings::nextSensitivity(50, -1), 50);
    EXPECT_EQ(PlayerSettings::nextSensitivity(200, 1), 200);
    EXPECT_EQ(PlayerSettings::nextFrameCap(0), 30);
    EXPECT_EQ(PlayerSettings::nextFrameCap(30), 60);
    EXPECT_EQ(PlayerSettings::nextFrameCap(60), 0);
    using View = PlayerSettings::View;
    EXPECT_EQ(PlayerSettings::nextView(View::Auto), View::Fast);
    EXPECT_EQ(PlayerSettings::nextView(View::Fast), View::Sharp);
    EXPECT_EQ(PlayerSettings::nextView(View::Sharp), View::Auto);

    struct Case {
        int sensitivity, level;
        float in, out;
    };
    // The reading is the tilt minus the level in thousandths, times the sensitivity in percent,
    // held to at most 1. With 200% and level -100, a flat device gives (0 + 0.1) * 2 = 0.2; with
    // 200% and level 0, a tilt of 0.8 would give 1.6 and is cut to 1.
    for (const Case& c :
         {Case{100, 0, 0.3f, 0.3f}, Case{200, 0, 0.3f, 0.6f}, Case{50, 0, -0.4f, -0.2f},
          Case{200, 0, 0.8f, 1.0f}, Case{100, 250, 0.25f, 0.0f}, Case{200, -100, 0.0f, 0.2f}}) {
        PlayerSettings s;
        s.tiltSensitivity = c.sensitivity;
        s.tiltLevel = c.level;
        EXPECT_FLOAT_EQ(s.tiltReading(c.in), c.out) << c.sensitivity << "% level " << c.level;
    }
}

TEST(PlayerSettings, UnusableStoredValuesReadAsTheDefaultWithOneLineEach) {
    struct Case {
        // The key that the log line has to name, which is also the one whose stored value is bad.
        keys::IntKey key;
        std::function<void(engine::KeyValueStore&)> write;
        std::function<bool(const PlayerSettings&)> isDefault;
    };
    const PlayerSettings d;
    // The rows write through literal names and not through the key constants, so a key whose
    // spelling changes is noticed: its bad value would no longer be found, and no line would be
    // logged. The window row has a usable height of 700, yet a width of 10 sends both back to 0,
    // because the two are accepted or refused as a pair.
    const Case cases[] = {
        {keys::TiltSensitivity, [](auto& s) { s.setInt("TiltSensitivity", 20); },
         [&](const PlayerSettings& p) { return p.tiltSensitivity == d.tiltSensitivity; }},
        {keys::TiltSensitivity, [](auto& s) { s.setString("TiltSensitivity", "fast"); },
         [&](const PlayerSettings& p) { return p.tiltSensitivity == d.tiltSensitivity; }},
        {keys::TiltLevel, [](auto& s) { s.setInt("TiltLevel", 5000); },
         [&](const PlayerSettings& p) { return p.tiltLevel == 0; }},
        {keys::ReducedMotion, [](auto& s) { s.setInt("ReducedMotion", 2); },
         [&](const PlayerSettings& p) { return !p.reducedMotion; }},
        {keys::FrameCap, [](auto& s) { s.setInt("FrameCap", 45); },
         [&](const PlayerSettings& p) { return p.frameCap == 0; }},
        {keys::ViewQuality, [](auto& s) { s.setInt("ViewQuality", 3); },
         [&](const PlayerSettings& p) { return p.view == PlayerSettings::View::Auto; }},
        {keys::Vsync, [](auto& s) { s.setInt("Vsync", -1); },
         [&](const PlayerSettings& p) { return p.vsync; }},
        {keys::WindowWidth, [](auto& s) { s.setInt("WindowWidth", 10), s.setInt("WindowHeight", 700); },
         [&](const PlayerSettings& p) { return p.windowWidth == 0 && p.windowHeight == 0; }},
        {keys::FullScreen, [](auto& s) { s.setInt("FullScreen", 7); },
         [&](const PlayerSettings& p) { return !p.fullScreen; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name));
        engine::Log::Capture log;
        engine::MemoryStore store;
        c.write(store);
        EXPECT_TRUE(c.isDefault(PlayerSettings::read(store)));
        // This stops the test when the count is wrong, since the checks below index the first
        // line.
        ASSERT_EQ(log.lines().size(), 1u);
        // The quotes around the name keep a longer key that merely contains it from matching.
        EXPECT_NE(log.lines()[0].find("'" + std::string(c.key.name) + "'"), std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("unusable"), std::string::npos) << log.lines()[0];
    }
    engine::Log::Capture log;
    engine::MemoryStore fresh;
    PlayerSettings::read(fresh);
    EXPECT_TRUE(log.lines().empty()) << "absent settings are not unusable";
}

class TiltedBike : public ::testing::Test {
protected:
    // The bike's sideways speed at a steady tilt of `x` (g), with the given settings stored.
    float sideways(int sensitivity, int level, float x) {
        testsupport::RaceRig rig;
        // The mode is a static that outlives the rig, so it is put back to Touchs before
        // returning; otherwise later tests in this process would start in tilt mode.
        ControlMode::mode = ControlMode::Gyro;
        // Both settings are stored before the bike is spawned, so they are in place whenever the
        // bike first reads them.
        keys::set(rig.h.store, keys::TiltSensitivity, sensitivity);
        keys::set(rig.h.store, keys::TiltLevel, level);
        playerBIKEControl& bike = rig.spawnBike(0);
        // The z part fills the vector up to one g, as for a device held still: x = 0.1 gives z of
        // about -0.995. An x beyond 1 in size would put a negative number under the root.
        rig.h.input.feedAcceleration({x, 0.0f, -std::sqrt(1.0f - x * x)});
        rig.h.frames(3);
        const float v = bike.gameObject().getComponent<engine::Rigidbody>()->velocity().x;
        ControlMode::mode = ControlMode::Touchs;
        return v;
    }
};

TEST_F(TiltedBike, SensitivityScalesTheTiltAndTheCalibratedAngleRidesStraight) {
    const float base = sideways(100, 0, 0.1f);
    // Without a base above zero the comparisons below would prove nothing, as twice zero and half
    // of zero are zero too.
    ASSERT_GT(base, 0.0f);
    // Speeds are compared within 5% of the base and not exactly, because they are measured on a
    // simulated bike after a few frames.
    EXPECT_NEAR(sideways(200, 0, 0.1f), 2.0f * base, std::abs(base) * 0.05f);
    EXPECT_NEAR(sideways(50, 0, 0.1f), 0.5f * base, std::abs(base) * 0.05f);
    // Level 100 is 0.1 g, the same as the tilt fed in, so the reading is 0.1 - 0.1 = 0.
    EXPECT_NEAR(sideways(100, 100, 0.1f), 0.0f, 1e-4f) << "the device held as calibrated rides straight";
}

TEST(ReducedMotion, NoShakeAtTheCrashAndAThirdOfTheStreaks) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // A new rig for each round keeps the tweens and the rumble of the first crash out of the
        // second.
        testsupport::RaceRig rig;
        keys::set(rig.h.store, keys::ReducedMotion, reduced ? 1 : 0);
        rig.speedParticle->setActive(false);
        rig.speedParticle->setActive(true);  // the streaks read it when they show
        int running = 0;
        for (engine::Transform* t : rig.speedParticle->transform().children())
            running += t->gameObject().activeSelf();
        const int all = static_cast<int>(rig.speedParticle->transform().childCount());
        // Adding 2 before dividing rounds the third up: 9 streaks leave 3 and 10 leave 4, so at
        // least one stays unless there were none.
        EXPECT_EQ(running, reduced ? (all + 2) / 3 : all);

        playerBIKEControl& bike = rig.spawnBike(0);
        rig.h.frames(1);
        engine::GameObject& barrier = rig.h.world.createObject("Barrier");
        barrier.setTag("Barrier");
        barrier.addComponent<engine::BoxCollider>(glm::vec3(2.0f));
        // The collision is built by hand and passed straight to the bike, so the outcome does not
        // depend on the physics bringing the two together.
        engine::Collision hit;
        hit.collider = barrier.getComponent<engine::Collider>();
        hit.gameObject = &barrier;
        bike.onCollisionEnter(hit);
        EXPECT_EQ(rig.h.tweens.isTweening(*rig.camera, engine::TweenKind::Shake), !reduced);
        EXPECT_TRUE(rig.h.input.gamepad().lastRumble().has_value()) << "the pad rumbles either way";
    }
}

TEST(WindowMemory, TheKeptSizeOpensTheWindowUnlessTheCommandLineSetsOneAndChangesAreKeptOnceSettled) {
    engine::World world;
    // The world hands the service back as the interface it was registered under; the cast is valid
    // because the object made right here is a MemoryStore.
    auto& store = static_cast<engine::MemoryStore&>(
        world.addService<engine::KeyValueStore>(std::make_unique<engine::MemoryStore>()));
    engine::Screen& screen = engine::Screen::of(world);
    keys::set(store, keys::WindowWidth, 1600);
    keys::set(store, keys::WindowHeight, 900);
    keys::set(store, keys::FullScreen, 1);

    engine::AppOptions given;
    // A size is stored, yet restore must leave no request behind when the command line gave one.
    given.sizeGiven = true;
    WindowMemory().restore(world, given);
    EXPECT_FALSE(screen.takeResolutionRequest().has_value()) << "--width wins";

    // One object is kept from here to the end, because it carries state between calls: restore
    // leaves the full-screen request for a later observe, and observe counts how long a size has
    // held.
    WindowMemory memory;
    memory.restore(world, engine::AppOptions{});
    const auto asked = screen.takeResolutionRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->width, 1600);
    EXPECT_EQ(asked->height, 900);
    EXPECT_FALSE(asked->fullScreen) << "the size first";
    // Plays the window's part by reporting that the requested size has been reached. Full screen
    // is requested only in the observes that follow, as a second request.
    screen.setSize(1600, 900);
    memory.observe(world);
    memory.observe(world);
    const auto full = screen.takeResolutionRequest();
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(full->fullScreen) << "then full screen";

    // The player leaves full screen and drags the window to a new size: kept once it holds.
    screen.setFullScreenState(false);
    screen.setSize(2000, 1280);
    screen.setWindowSize(1000, 640);  // a high-DPI display: the window's own units are kept
    // After this many observes the full-screen flag is already written, but the width is still the
    // stored 1600. One more observe is needed before the new size is kept, so a drag in progress
    // does not write every size it passes through.
    for (int i = 0; i < WindowMemory::kSettleFrames; ++i) memory.observe(world);
    EXPECT_EQ(keys::get(store, keys::FullScreen), 0);
    EXPECT_EQ(keys::get(store, keys::WindowWidth), 1600) << "not yet settled";
    memory.observe(world);
    EXPECT_EQ(keys::get(store, keys::WindowWidth), 1000);
    EXPECT_EQ(keys::get(store, keys::WindowHeight), 640);
}

}  // namespace
}  // namespace game
