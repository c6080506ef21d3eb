/*
 * Chooses the scene's song once in start, then lets update follow the race. Both do nothing
 * without a mixer that has a device. In the race, update sets the bus level and the song's
 * intensity anew each frame from the shared run state, while in the menu the level set in start
 * stands.
 */
#include "game/hud/music_controller.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sequencer.h"
#include "engine/core/world.h"
#include "game/content/music.h"
#include "game/state/run_state.h"

namespace game {

namespace {
constexpr float kTopSpeed = 130.0f;  // about the fastest a bike rides when racing

// Each theme play gets its own seed: two races in a row do not play the same bars.
std::uint32_t freshSeed() {
    // Setting the lowest bit keeps the seed from being zero.
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
}
}  // namespace

float MusicController::levelFor(bool paused, bool ended) {
    if (paused) return kPausedLevel;
    return ended ? kEndedLevel : 1.0f;
}

float MusicController::intensityFor(float speed, float speedMultiplier) {
    const float pace = std::clamp(speed / kTopSpeed, 0.0f, 1.0f);
    // At speed 65 the pace is 0.5, giving 0.275, or 0.725 with a multiplier above 1.
    return std::clamp(0.55f * pace + (speedMultiplier > 1.0f ? 0.45f : 0.0f), 0.0f, 1.0f);
}

void MusicController::start() {
    auto* mixer = world().findService<engine::AudioMixer>();
    if (!mixer || !mixer->hasDevice()) return;
    const char* name = theme == Theme::Race ? "race" : "menu";
    const auto* playing = dynamic_cast<const engine::SongPlayer*>(mixer->music().get());
    // The menu's update never sets the level, so one lowered by a race has to be restored here.
    mixer->setMusicLevel(1.0f);
    if (playing && playing->song().name == name) {
        // Handing back the current player avoids building the same theme again with a new seed.
        mixer->playMusic(mixer->music(), kCrossfadeSeconds);
        return;
    }
    const std::uint32_t seed = freshSeed();
    mixer->playMusic(std::make_shared<engine::SongPlayer>(theme == Theme::Race ? music::raceTheme(seed)
                                                                               : music::menuTheme(seed)),
                     kCrossfadeSeconds);
}

void MusicController::update() {
    if (theme != Theme::Race) return;
    auto* mixer = world().findService<engine::AudioMixer>();
    if (!mixer || !mixer->hasDevice()) return;
    const bool ended = state::run.isGameEnded;
    // An ended run never counts as paused, so stopped time after the end still gives 0.6, not 0.4.
    const bool paused = !ended && world().time().timeScale <= 0.0;
    mixer->setMusicLevel(levelFor(paused, ended));
    if (auto* song = dynamic_cast<engine::SongPlayer*>(mixer->music().get()))
        song->setIntensity(ended ? 0.0f
                                 : intensityFor(state::run.CurrentBikeSpeed, state::run.isDoubleSpeed));
}

}  // namespace game
