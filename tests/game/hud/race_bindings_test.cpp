// The race's keys and controller buttons come from the player's bindings: WASD beside the arrows by
// default, and a binding changed in the save (as the controls page writes it) rides the next race.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/sqlite_store.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"
#include "game/progress/control_bindings.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::Key;
using engine::PadButton;

// Bindings meant for a race must be in h.store before startRace(), which loads the scene and lets
// it run for 1.5 seconds before any input is fed.
struct RaceBindings : ::testing::Test {
    testsupport::HeadlessWorld h{7};
    void startRace() {
        resetProcessState();
        registerScenes(h.world);
        h.world.loadScene(kRaceSceneName);
        h.input.gamepad().feedConnected(0, true);
        h.seconds(1.5);
    }
    // Feeds the change first and then runs frames, so the caller's next check sees the game after
    // it has handled the key.
    void key(Key k, bool down, int frames = 3) {
        h.input.feedKey(k, down);
        h.frames(frames);
    }
    // Uses pad 0, the one startRace() connects.
    void button(PadButton b, bool down, int frames = 3) {
        h.input.gamepad().feedButton(0, b, down);
        h.frames(frames);
    }
};

TEST_F(RaceBindings, WasdRidesBesideTheArrowsByDefault) {
    startRace();
    key(Key::W, true);
    EXPECT_TRUE(UIControl::Static->isRacePressed());
    key(Key::W, false);
    EXPECT_FALSE(UIControl::Static->isRacePressed());
    key(Key::S, true);
    EXPECT_TRUE(UIControl::isBrakesOn);
    key(Key::S, false);
    EXPECT_FALSE(UIControl::isBrakesOn);
    // Multiplying by the sign lets one check serve both directions: steering of -0.2 under A
    // becomes 0.2. The keys are held for 8 frames because steering builds up gradually, while
    // release must bring it to exactly 0.
    for (const auto& [k, sign] : {std::pair{Key::A, -1.0f}, std::pair{Key::D, 1.0f}}) {
        key(k, true, 8);
        EXPECT_GT(playerBIKEControl::moveHorizontalValue * sign, 0.1f);
        key(k, false);
        EXPECT_EQ(playerBIKEControl::moveHorizontalValue, 0.0f);
    }
}

TEST_F(RaceBindings, AChangedBindingSurvivesAReopeningOfTheSaveAndRidesTheNextRace) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears leftovers from an earlier run with the same id.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lanesplit-controls-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner scope destroys this store before the next one opens the file, so the bindings
        // read back come from disk and not from a live object.
        engine::SqliteStore save(dir / "progress.db");
        engine::ActionMap map = controls::read(save);
        ASSERT_TRUE(map.bindKey(controls::Fire, 0, Key::J).ok);
        ASSERT_TRUE(map.bindButton(controls::Fire, 0, PadButton::RightShoulder).ok);
        controls::write(save, map);
    }
    // Declared outside the scope so the map outlives the store it is read from; the defaults are
    // only a starting value.
    engine::ActionMap kept = controls::defaults();
    {
        engine::SqliteStore reopened(dir / "progress.db");
        kept = controls::read(reopened);
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(kept.action(controls::Fire).keys[0], Key::J);
    EXPECT_EQ(kept.action(controls::Fire).buttons[0], PadButton::RightShoulder);
    EXPECT_EQ(kept.action(controls::Race).keys[1], Key::W) << "the rest stays at the defaults";

    // Written to the world's own store before the race starts, as the file on disk is already
    // gone.
    controls::write(h.store, kept);
    startRace();
    // There must be rounds to spend, or an unchanged count would not show that the old key and
    // button are dead.
    Ammunition::add(5);
    const int ammo = Ammunition::sharedAmmo();
    key(Key::F, true);
    key(Key::F, false);
    button(PadButton::Y, true);
    button(PadButton::Y, false);
    EXPECT_EQ(Ammunition::sharedAmmo(), ammo) << "the old key and button fire no more";
    // The key stays down for three frames, yet the press must cost exactly one round.
    key(Key::J, true);
    key(Key::J, false);
    EXPECT_EQ(Ammunition::sharedAmmo(), ammo - 1);
    h.seconds(1.0);  // past the launcher's reload
    button(PadButton::RightShoulder, true);
    button(PadButton::RightShoulder, false);
    EXPECT_EQ(Ammunition::sharedAmmo(), ammo - 2);
}

}  // namespace
}  // namespace game
