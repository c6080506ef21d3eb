#pragma once
// The main loop. runApplication builds a World with the engine services, lets the game register its
// scenes, loads the first scene and runs one of three backends:
//   window      SDL window, real frame time (clamped to 0.1 s), SDL events -> Input, sound; frames
//               paced by the screen's frame cap (0: the display's rate) and vsync, followed as the
//               game changes them.
//               Closing the window or World::requestQuit() ends it; F11 toggles full screen, F3 the
//               performance overlay.
//               A frame whose picture would come out as the last one (frame_signature.h) is not drawn
//               or swapped: a still menu leaves the CPU idle; the world still steps at the cap.
//   headless    no window, silent audio, fixed 1/60 s frames, --seconds of simulated time as fast as
//               possible, then the game's onExit hook; returns 0.
//   screenshot  like headless for --seconds, then renders the last frame offscreen at --width x
//               --height, writes the PNG, prints its path; returns 0.
// Runs are recorded by an InputRecorder service (it sees each input feed and each frame's length) from
// the first frame of a scene the game names (GameHooks::recordStartsHere), and with --record from the
// first scene too; --record writes the last record at the end. --replay plays a record instead of the
// live input: from its scene, with its generators, frame lengths and feeds, through the same Input; the
// window's own input waits until the record's frames are over, and a headless replay ends with them.
// The whole log goes to lanesplit.log in the data folder (LogFile); the terminal shows the run's
// results, warnings and errors, and every line with --verbose.
// Relative screenshot names the game asks for (Screen::captureScreenshot) go under
// AppOptions::screenshotDirectory().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/app_options.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "engine/input/input_record.h"
#include "engine/render/texture.h"

namespace engine {

struct GameHooks {
    // Registers the game's scenes, templates and settings (before the first scene loads).
    std::function<void(World&, const AppOptions&)> setup;
    // Before each frame's step (frame 0 first): scripted input or an autopilot for headless runs.
    std::function<void(World&, long long frame)> beforeFrame;
    // The first scene when --scene is not given (empty: the scene of build index 0).
    std::function<std::string(const AppOptions&)> defaultScene;
    // After a headless run's last frame: the game prints the run's results.
    std::function<void(World&)> onExit;
    // When a window run ends (closed or quit): the game may print what it wants kept.
    std::function<void(World&)> onWindowExit;
    // The game's state as JSON text, read by the browser page's test hook (not used on a desktop).
    std::function<std::string(World&)> describeState;
    // The window's icon at the given size in pixels (none: the system's).
    std::function<std::shared_ptr<Texture>(int size)> windowIcon;
    // Written into every run record: the release that made it (for people only), and the ride's
    // compatibility number, changed only when a recorded ride would play differently; a record of
    // another number is refused.
    std::string release;
    std::uint32_t compatibility = 0;
    // After a scene is built: whether a record starts at its first frame (the race). Without --record
    // nothing is recorded outside such scenes; with it, the file holds the last one's record, or the
    // run from its first scene when none started.
    std::function<bool(const World&)> recordStartsHere;
    // After setup: the settings that drive the run (the game's choices), written into its record.
    std::function<void(World&, InputRecord&)> describeRun;
    // After setup, before the first scene of a replay: applies the record's settings, or returns why
    // they cannot be applied (the replay is then refused with that reason).
    std::function<std::string(World&, const InputRecord&)> applyRun;
};

// Adds the engine services in frame order: Input, the render-side services (Screen, RenderSettings,
// registry, overlay, buttons, particles, visibility), PhysicsWorld, TweenSystem (with the opacity
// handler for fades), AudioMixer, and the KeyValueStore (SqliteStore in the data directory, or a
// MemoryStore when asked). The Renderer is added by a backend that draws.
struct ServiceOptions {
    AudioDeviceKind sound = AudioDeviceKind::Silent;
    bool inMemoryStore = false;
};
void installEngineServices(World& world, const AppOptions& options, const ServiceOptions& services = {});

// Returns the process exit code.
int runApplication(const AppOptions& options, const GameHooks& hooks);

}  // namespace engine
