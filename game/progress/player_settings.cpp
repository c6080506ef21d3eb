/*
 * Turns saved numbers into a settings object and hands its display and volume parts to the screen
 * and the audio listener. Reading passes each entry through a test or range, then converts it to
 * the type the game uses. The functions that step a setting only compute the next value; storing
 * and applying it are left to the caller.
 */
#include "game/progress/player_settings.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

namespace {
bool flag(int v) {
    return v == 0 || v == 1;
}
bool frameCapValue(int v) {
    return v == 0 || v == 30 || v == 60;
}
// A stored 0 fails this test and so reads as the absent value, which is 0 too.
bool windowSide(int v) {
    return v >= PlayerSettings::kMinWindow && v <= PlayerSettings::kMaxWindow;
}
}  // namespace

PlayerSettings PlayerSettings::read(const engine::KeyValueStore& store) {
    PlayerSettings s;
    s.tiltSensitivity = stored::settingIn(store, keys::TiltSensitivity, kMinSensitivity, kMaxSensitivity);
    s.tiltLevel = stored::settingIn(store, keys::TiltLevel, -kMaxLevel, kMaxLevel);
    s.reducedMotion = stored::setting(store, keys::ReducedMotion, flag) == 1;
    s.frameCap = stored::setting(store, keys::FrameCap, frameCapValue);
    s.vsync = stored::setting(store, keys::Vsync, flag) == 1;
    s.windowWidth = stored::setting(store, keys::WindowWidth, windowSide);
    s.windowHeight = stored::setting(store, keys::WindowHeight, windowSide);
    // Half a size is no size.
    if (s.windowWidth == 0 || s.windowHeight == 0) s.windowWidth = s.windowHeight = 0;
    s.fullScreen = stored::setting(store, keys::FullScreen, flag) == 1;
    s.ghost = stored::setting(store, keys::GhostRide, 2) == 1;
    // The cast checks nothing, so the bound passed here must match the number of View values.
    s.view = static_cast<View>(stored::setting(store, keys::ViewQuality, 3));
    s.musicVolume = stored::settingIn(store, keys::MusicVolume, 0, 100);
    s.effectsVolume = stored::settingIn(store, keys::EffectsVolume, 0, 100);
    return s;
}

// Uses the same test as read, so that both agree on a damaged entry.
bool PlayerSettings::reducedMotionOn(const engine::KeyValueStore& store) {
    return stored::setting(store, keys::ReducedMotion, flag) == 1;
}

// The level comes off before scaling, so the calibrated position reads 0 at any sensitivity. With
// level 100 and sensitivity 150, a reading of 0.5 gives (0.5 - 0.1) x 1.5 = 0.6, while 0.8 gives
// 1.05 and is held at 1.
float PlayerSettings::tiltReading(float x) const {
    const float level = static_cast<float>(tiltLevel) / 1000.0f;
    const float sensitivity = static_cast<float>(tiltSensitivity) / 100.0f;
    return std::clamp((x - level) * sensitivity, -1.0f, 1.0f);
}

// Window size and full screen are not applied here; only the frame cap, vsync and view quality
// are.
void PlayerSettings::applyDisplay(engine::World& world, const PlayerSettings& s) {
    engine::Screen& screen = engine::Screen::of(world);
    screen.setFrameCap(s.frameCap);
    screen.setVsync(s.vsync);
    switch (s.view) {
        case View::Auto:
            // The pair is resolution scale and sample count. Auto sends 0 and -1, values no fixed
            // choice uses, to leave both to the renderer.
            screen.setViewQualityChoice(0.0f, -1);
            break;
        case View::Fast:
            screen.setViewQualityChoice(0.5f, 0);
            break;
        case View::Sharp:
            screen.setViewQualityChoice(1.0f, 4);
            break;
    }
}

void PlayerSettings::applyVolumes(const PlayerSettings& s) {
    engine::AudioListener::musicVolume = static_cast<float>(s.musicVolume) / 100.0f;
    engine::AudioListener::effectsVolume = static_cast<float>(s.effectsVolume) / 100.0f;
}

// Steps may be negative, and the ends hold instead of wrapping: 95 plus one step gives 100, and
// one step back gives 90, not 95.
int PlayerSettings::nextVolume(int percent, int steps) {
    return std::clamp(percent + steps * kVolumeStep, 0, 100);
}

int PlayerSettings::nextSensitivity(int percent, int steps) {
    return std::clamp(percent + steps * kSensitivityStep, kMinSensitivity, kMaxSensitivity);
}

PlayerSettings::View PlayerSettings::nextView(View v) {
    return v == View::Auto ? View::Fast : v == View::Fast ? View::Sharp : View::Auto;
}

// Any cap other than 0 or 30 returns to 0, so an unexpected value rejoins the cycle.
int PlayerSettings::nextFrameCap(int cap) {
    return cap == 0 ? 30 : cap == 30 ? 60 : 0;
}

}  // namespace game
