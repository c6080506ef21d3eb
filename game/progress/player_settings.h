#pragma once
// The player's settings as the game uses them, read from the save through the one rule for stored
// numbers (an unusable value reads as its default, with one log line) and written back one key at a
// time. The defaults are the game as it plays without them: tilt at 1x from a flat device, full motion,
// frames at the display's rate with vsync, the window at its command-line size.
//
//   game::PlayerSettings s = game::PlayerSettings::read(store);
//   float steer = s.tiltReading(acceleration.x / glm::length(acceleration));
//   game::PlayerSettings::applyDisplay(world, s);  // frame cap and vsync to the window loop
#include "engine/storage/key_value_store.h"

namespace engine {
class World;
}

namespace game {

struct PlayerSettings {
    static constexpr int kMinSensitivity = 50;  // percent
    static constexpr int kMaxSensitivity = 200;
    static constexpr int kSensitivityStep = 25;
    static constexpr int kMaxLevel = 1000;  // 1/1000 g either side
    static constexpr int kMinWindow = 320;  // pixels, either side
    static constexpr int kMaxWindow = 16384;

    int tiltSensitivity = 100;  // percent
    int tiltLevel = 0;          // the sideways reading (1/1000 g) that counts as level
    bool reducedMotion = false;
    int frameCap = 0;  // 30, 60, or 0 for the display's rate
    bool vsync = true;
    int windowWidth = 0;  // 0: no size kept
    int windowHeight = 0;
    bool fullScreen = false;
    bool ghost = true;  // the best run's ghost rides along
    // The 3D view: the renderer's default (a software renderer draws it smaller, without
    // multisampling), fast (half resolution, none) or sharp (full resolution, 4x), whatever the renderer.
    enum class View { Auto = 0, Fast = 1, Sharp = 2 };
    View view = View::Auto;
    // Percent, 0..100, under the sound toggle (which mutes both). At 100 each the music sits about
    // 10 dB under the effects: the themes are made at that level.
    int musicVolume = 100;
    int effectsVolume = 100;
    static constexpr int kVolumeStep = 10;

    static PlayerSettings read(const engine::KeyValueStore& store);
    // Just the one the speed streaks read.
    static bool reducedMotionOn(const engine::KeyValueStore& store);

    // A sideways tilt reading (-1..1, of a unit reading) with the calibrated level taken off and the
    // sensitivity applied, within -1..1.
    float tiltReading(float x) const;

    // The frame cap, vsync and the 3D view's quality, handed to the window loop through the screen.
    static void applyDisplay(engine::World& world, const PlayerSettings& s);
    // The two volumes, to the mixer's buses (process-wide, like the sound toggle).
    static void applyVolumes(const PlayerSettings& s);

    // ---- changes, each stored at once
    static int nextSensitivity(int percent, int steps);  // by kSensitivityStep, within the range
    static int nextFrameCap(int cap);                    // display -> 30 -> 60 -> display
    static View nextView(View v);                        // auto -> fast -> sharp -> auto
    static int nextVolume(int percent, int steps);       // by kVolumeStep, within 0..100
};

}  // namespace game
