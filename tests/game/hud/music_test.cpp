/*
 * Checks the generated music in two ways. The theme test renders each song straight from its
 * player, without a world, and compares whole bars sample by sample. The mix tests step a headless
 * world and collect the mixer's output for each frame, then judge it by average level in decibels
 * or by peak. These levels depend on the listener's global volumes, so the fixture sets them to
 * full before and after each test.
 */
#include "game/content/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sequencer.h"
#include "game/hud/music_controller.h"
#include "game/hud/sound_controller.h"
#include "game/templates/sound_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::SongPlayer;

constexpr int kFrameSamples = AudioClip::sampleRate / 60;  // 735

// Ten times the log of the mean square, the same as twenty times the log of the RMS. A constant
// 0.5 has a mean square of 0.25, about -6 dB. The tiny added term keeps the logarithm finite:
// silence or an empty vector gives -300 dB.
double rmsDb(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return 10.0 * std::log10(sum / static_cast<double>(std::max<size_t>(1, s.size())) + 1e-30);
}

// Renders in blocks of up to 1024 samples, the last one shorter if needed. The callback gets the
// block's start time in seconds before the block is rendered, so a change it makes can affect that
// block.
std::vector<float> render(engine::MusicStream& m, double seconds,
                          const std::function<void(double)>& each = {}) {
    std::vector<float> out(static_cast<size_t>(seconds * AudioClip::sampleRate));
    for (size_t done = 0; done < out.size();) {
        if (each) each(static_cast<double>(done) / AudioClip::sampleRate);
        const int n = static_cast<int>(std::min<size_t>(1024, out.size() - done));
        m.render(out.data() + done, n);
        done += static_cast<size_t>(n);
    }
    return out;
}

struct Theme {
    const char* name;
    engine::Song (*make)(std::uint32_t);
};
const Theme kThemes[] = {{"menu", &music::menuTheme}, {"race", &music::raceTheme}};

TEST(MusicThemesTest, EachHasThreeSectionsAndNoBarComesBackTheSameInTwoMinutes) {
    for (const Theme& t : kThemes) {
        SCOPED_TRACE(t.name);
        SongPlayer p(t.make(11));
        std::set<std::string> sections;
        for (int bar = 0; bar < p.barsPerLoop(); ++bar) sections.insert(p.sectionAt(bar));
        EXPECT_GE(sections.size(), 3u);
        // The race theme as a race plays it: intensity sweeping up and down with the speed.
        const std::vector<float> s = render(p, 120.0, [&](double at) {
            p.setIntensity(0.5f + 0.5f * std::sin(static_cast<float>(at) / 7.0f));
        });
        const auto bar = static_cast<size_t>(p.secondsPerBar() * AudioClip::sampleRate);
        // Identical slices collapse into one entry, so a single repeated bar makes the set smaller
        // than count. A remainder shorter than a bar is left out.
        std::set<std::vector<float>> bars;
        size_t count = 0;
        for (size_t at = 0; at + bar <= s.size(); at += bar, ++count)
            bars.insert(std::vector<float>(s.begin() + static_cast<long>(at),
                                           s.begin() + static_cast<long>(at + bar)));
        EXPECT_EQ(bars.size(), count);
        // Guards against an empty comparison: with no whole bar cut, the set and count would both
        // be 0 and the check above would pass.
        EXPECT_GE(static_cast<double>(count) * p.secondsPerBar(), 110.0);
    }
}

struct MusicMixTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    // Must stay declared after h, whose world its initializer uses.
    SoundObjects sound = buildSoundController(h.world, MusicController::Theme::Race);

    MusicMixTest() {
        engine::AudioListener::volume = engine::AudioListener::musicVolume =
            engine::AudioListener::effectsVolume = 1.0f;
    }
    ~MusicMixTest() override {
        engine::AudioListener::volume = engine::AudioListener::musicVolume =
            engine::AudioListener::effectsVolume = 1.0f;
    }
    // Steps the world a frame at a time and listens to each frame's samples, as the device would.
    std::vector<float> listen(double seconds, const std::function<void(int frame)>& each = {}) {
        std::vector<float> out;
        // 20 seconds make 1200 frames, or 882,000 samples at 735 each. The callback runs before
        // its frame is stepped, so what it triggers is in place for that step.
        const int frames = static_cast<int>(seconds * 60.0);
        out.reserve(static_cast<size_t>(frames) * kFrameSamples);
        std::vector<float> block(kFrameSamples);
        for (int f = 0; f < frames; ++f) {
            if (each) each(f);
            h.frames(1);
            // Cleared so that no samples of the previous frame can remain in this one.
            std::fill(block.begin(), block.end(), 0.0f);
            h.audio.render(block.data(), kFrameSamples);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }
};

TEST_F(MusicMixTest, TheRaceThemeSitsEightToTwelveDecibelsUnderTheRaceBed) {
    // The ride's bed alone (the engine and the road: what every effect is levelled with), then the
    // theme alone at a middling pace.
    h.frames(1);
    const double bed = rmsDb(listen(20.0));
    // The bed is already measured; it is switched off so that it doesn't add to the level of the
    // themes.
    sound.ambience->setActive(false);
    auto song = std::make_shared<SongPlayer>(music::raceTheme(5));
    song->setIntensity(0.6f);
    h.audio.playMusic(song, 0.0f);
    const double race = rmsDb(listen(40.0));
    h.audio.playMusic(std::make_shared<SongPlayer>(music::menuTheme(5)), 0.0f);
    h.frames(2);
    const double menu = rmsDb(listen(40.0));
    // A positive difference means the theme is quieter. With the bed at -20 dB, a theme at -30 dB
    // gives 10 and passes; 8 to 12 dB under is roughly 0.40 to 0.25 of the bed's amplitude.
    EXPECT_GE(bed - race, 8.0) << "bed " << bed << " dB, race theme " << race << " dB";
    EXPECT_LE(bed - race, 12.0) << "bed " << bed << " dB, race theme " << race << " dB";
    EXPECT_GE(bed - menu, 8.0) << "bed " << bed << " dB, menu theme " << menu << " dB";
    EXPECT_LE(bed - menu, 12.0) << "bed " << bed << " dB, menu theme " << menu << " dB";
}

TEST_F(MusicMixTest, AMixedMinuteNeverReachesFullScale) {
    // The theme at full drive under every effect the race makes, piled on: crashes, coins every few
    // frames, the brake held, nitrous on and off.
    auto song = std::make_shared<SongPlayer>(music::raceTheme(9));
    song->setIntensity(1.0f);
    h.audio.playMusic(song, 0.0f);
    SoundController& sc = *sound.controller;
    // Over 3600 frames the crash plays 12 times and the pick-up 80 times. The brake is requested
    // on every frame of alternate two-second stretches, and the boost switches every 200 frames,
    // so the overlaps keep changing. Frame 0 starts crash, coin, pick-up and brake together.
    const std::vector<float> mix = listen(60.0, [&](int f) {
        if (f % 300 == 0) sc.PlayBIKECrashSound();
        if (f % 7 == 0) sc.playCoinHit();
        if (f % 45 == 0) sc.PlayPowerPickUp();
        if ((f / 120) % 2 == 0) sc.playBrakeSound();
        sc.boostAudioControl->setEnabled((f / 200) % 2 == 1);
    });
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, engine::AudioMixer::limiterCeiling);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "it was loud enough to test the limiter";
}

}  // namespace
}  // namespace game
