/*
 * Keeps a working copy of the player's settings behind the buttons and labels of the settings
 * screen. Enabling the panel reloads the copy from the key-value store. Each button operation then
 * works in the same order: it changes the copy, writes that one value to the store, applies it to
 * the window or the sound if it has a live effect there, and calls show. Labels are written only
 * from the copy, so an operation that left out show would leave old text on the screen.
 */
#include "game/menus/player_settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/saved_keys.h"

namespace game {

namespace {
void setText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    // A label the scene left unset is skipped, so a screen may show only some of the values.
    if (label) label->text = text;
}
const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

PlayerSettingsPanel::PlayerSettingsPanel() {
    // The operations are registered under these strings, so a string changed here must also change
    // wherever it is called by name.
    registerCall("sensitivityDown", [this] { sensitivityDown(); });
    registerCall("sensitivityUp", [this] { sensitivityUp(); });
    registerCall("calibrate", [this] { calibrate(); });
    registerCall("toggleReducedMotion", [this] { toggleReducedMotion(); });
    registerCall("toggleGhost", [this] { toggleGhost(); });
    registerCall("cycleFrameCap", [this] { cycleFrameCap(); });
    registerCall("toggleVsync", [this] { toggleVsync(); });
    registerCall("toggleFullScreen", [this] { toggleFullScreen(); });
    registerCall("cycleView", [this] { cycleView(); });
    registerCall("musicVolumeDown", [this] { musicVolumeDown(); });
    registerCall("musicVolumeUp", [this] { musicVolumeUp(); });
    registerCall("effectsVolumeDown", [this] { effectsVolumeDown(); });
    registerCall("effectsVolumeUp", [this] { effectsVolumeUp(); });
}

void PlayerSettingsPanel::onEnable() {
    // Read again at each enabling, so values stored while the panel was off replace the old copy.
    settings_ = PlayerSettings::read(world().service<engine::KeyValueStore>());
    // The window's own state wins: F11 may have changed it since the store was written.
    settings_.fullScreen = engine::Screen::of(world()).fullScreen() || settings_.fullScreen;
    show();
}

// Rewrites every label from the copy, whichever value changed, so callers need not know which
// label belongs to their setting.
void PlayerSettingsPanel::show() {
    char buf[32];
    // Sensitivity is held in hundredths as a whole number: 125 shows as "1.25x".
    std::snprintf(buf, sizeof buf, "%.2fx", static_cast<double>(settings_.tiltSensitivity) / 100.0);
    setText(sensitivityText, buf);
    // The level is the sine of the tilt in thousandths, so asin gives the angle back: 500 becomes
    // 0.5 and then 30 degrees. The clamp keeps a stored value beyond 1000 inside asin's domain,
    // where the result would otherwise be NaN.
    const double degrees = std::asin(std::clamp(settings_.tiltLevel / 1000.0, -1.0, 1.0)) * 180.0 / M_PI;
    // Rounded before the sign is looked at, so a slight tilt reads as flat and not as "0 DEG
    // RIGHT": a level of 5 is about 0.29 degrees and rounds to 0.
    const long rounded = std::lround(degrees);
    // The word carries the direction and labs drops the sign: -500 shows as "LEVEL: 30 DEG LEFT".
    setText(levelText, rounded == 0 ? std::string("LEVEL: FLAT")
                                    : "LEVEL: " + std::to_string(std::labs(rounded)) + " DEG " +
                                          (rounded < 0 ? "LEFT" : "RIGHT"));
    setText(reducedMotionText, std::string("REDUCED MOTION: ") + onOff(settings_.reducedMotion));
    // A cap of 0 stands for the display's own rate, so it is shown as a word and not as a number.
    setText(frameCapText, "FRAME CAP: " + (settings_.frameCap == 0 ? std::string("DISPLAY")
                                                                   : std::to_string(settings_.frameCap)));
    setText(vsyncText, std::string("VSYNC: ") + onOff(settings_.vsync));
    setText(ghostText, std::string("BEST-RUN GHOST: ") + onOff(settings_.ghost));
    setText(fullScreenText, std::string("FULL SCREEN: ") + onOff(settings_.fullScreen));
    using View = PlayerSettings::View;
    // Any value other than Fast and Sharp is shown as AUTO.
    setText(viewText, std::string("3D VIEW: ") + (settings_.view == View::Fast    ? "FAST"
                                                  : settings_.view == View::Sharp ? "SHARP"
                                                                                  : "AUTO"));
    setText(musicVolumeText, "MUSIC " + std::to_string(settings_.musicVolume) + "%");
    setText(effectsVolumeText, "EFFECTS " + std::to_string(settings_.effectsVolume) + "%");
}

// The percent must be a reference into settings_, and the key must be the one for that same field:
// applyVolumes reads the whole copy, so the new value has to be in it before that call. The steps
// give the direction, -1 for down and 1 for up.
void PlayerSettingsPanel::changeVolume(int& percent, const keys::IntKey& key, int steps) {
    percent = PlayerSettings::nextVolume(percent, steps);
    keys::set(world().service<engine::KeyValueStore>(), key, percent);
    PlayerSettings::applyVolumes(settings_);
    show();
}

void PlayerSettingsPanel::musicVolumeDown() {
    changeVolume(settings_.musicVolume, keys::MusicVolume, -1);
}
void PlayerSettingsPanel::musicVolumeUp() {
    changeVolume(settings_.musicVolume, keys::MusicVolume, 1);
}
void PlayerSettingsPanel::effectsVolumeDown() {
    changeVolume(settings_.effectsVolume, keys::EffectsVolume, -1);
}
void PlayerSettingsPanel::effectsVolumeUp() {
    changeVolume(settings_.effectsVolume, keys::EffectsVolume, 1);
}

void PlayerSettingsPanel::sensitivityDown() {
    // nextSensitivity picks the neighbouring value, so the step size and the limits are kept there
    // and not in the panel.
    settings_.tiltSensitivity = PlayerSettings::nextSensitivity(settings_.tiltSensitivity, -1);
    keys::set(world().service<engine::KeyValueStore>(), keys::TiltSensitivity, settings_.tiltSensitivity);
    show();
}

void PlayerSettingsPanel::sensitivityUp() {
    settings_.tiltSensitivity = PlayerSettings::nextSensitivity(settings_.tiltSensitivity, 1);
    keys::set(world().service<engine::KeyValueStore>(), keys::TiltSensitivity, settings_.tiltSensitivity);
    show();
}

// Takes the sideways part of the measured acceleration as the new level. Dividing by the length
// leaves only the direction, so the strength of the reading does not matter: (3, 0, 4) has length
// 5, x becomes 0.6 and the level 600, which show turns into 37 degrees to the right.
void PlayerSettingsPanel::calibrate() {
    const glm::vec3 a = world().service<engine::Input>().acceleration();
    const float len = glm::length(a);
    // A reading of almost no length has no direction; it counts as flat, which also avoids a
    // division by zero.
    const float x = len > 1e-5f ? a.x / len : 0.0f;
    // Rounded to whole thousandths first, then held within kMaxLevel on both sides, so the store
    // gets a value in range.
    settings_.tiltLevel = std::clamp(static_cast<int>(std::lround(x * 1000.0f)), -PlayerSettings::kMaxLevel,
                                     PlayerSettings::kMaxLevel);
    keys::set(world().service<engine::KeyValueStore>(), keys::TiltLevel, settings_.tiltLevel);
    show();
}

void PlayerSettingsPanel::toggleGhost() {
    settings_.ghost = !settings_.ghost;
    // Switches are stored as the integers 1 and 0.
    keys::set(world().service<engine::KeyValueStore>(), keys::GhostRide, settings_.ghost ? 1 : 0);
    show();
}

void PlayerSettingsPanel::toggleReducedMotion() {
    settings_.reducedMotion = !settings_.reducedMotion;
    keys::set(world().service<engine::KeyValueStore>(), keys::ReducedMotion, settings_.reducedMotion ? 1 : 0);
    show();
}

void PlayerSettingsPanel::cycleFrameCap() {
    settings_.frameCap = PlayerSettings::nextFrameCap(settings_.frameCap);
    keys::set(world().service<engine::KeyValueStore>(), keys::FrameCap, settings_.frameCap);
    // Must follow the change to the copy, because applyDisplay takes its values from there.
    PlayerSettings::applyDisplay(world(), settings_);
    show();
}

void PlayerSettingsPanel::cycleView() {
    settings_.view = PlayerSettings::nextView(settings_.view);
    // The view is stored as its enumerator's number, so reordering the enumerators would change
    // what an already stored value means.
    keys::set(world().service<engine::KeyValueStore>(), keys::ViewQuality, static_cast<int>(settings_.view));
    PlayerSettings::applyDisplay(world(), settings_);
    show();
}

void PlayerSettingsPanel::toggleVsync() {
    settings_.vsync = !settings_.vsync;
    keys::set(world().service<engine::KeyValueStore>(), keys::Vsync, settings_.vsync ? 1 : 0);
    PlayerSettings::applyDisplay(world(), settings_);
    show();
}

void PlayerSettingsPanel::toggleFullScreen() {
    settings_.fullScreen = !settings_.fullScreen;
    keys::set(world().service<engine::KeyValueStore>(), keys::FullScreen, settings_.fullScreen ? 1 : 0);
    // Goes straight to the screen with just this one setting, where the frame cap, view and vsync
    // go through applyDisplay.
    engine::Screen::of(world()).setFullScreen(settings_.fullScreen);
    show();
}

}  // namespace game
