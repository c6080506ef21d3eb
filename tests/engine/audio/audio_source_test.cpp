#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// 0.1 s at 44100 Hz: exactly six frames of 1/60 s.
AudioClipPtr constantClip(float value, double seconds = 0.1) {
    auto c = std::make_shared<AudioClip>();
    c->name = "dc";
    c->samples.assign(static_cast<size_t>(seconds * AudioClip::sampleRate + 0.5), value);
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    World world;
    AudioMixer& mixer = world.addService(std::make_unique<AudioMixer>(AudioDeviceKind::Silent));
    AudioSource& a = makeSource("A");
    AudioSource& b = makeSource("B");

    AudioSourceTest() { AudioListener::volume = 1.0f; }
    ~AudioSourceTest() override { AudioListener::volume = 1.0f; }

    AudioSource& makeSource(const char* name) {
        auto& s = world.createObject(name).addComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    float listen() {
        float out[8] = {};
        mixer.render(out, 8);
        return out[4];
    }
};

TEST_F(AudioSourceTest, ClipAndOneShotPlayForTheirLengthOfUnscaledTime) {
    const AudioClipPtr clip = constantClip(0.1f);
    for (bool oneShot : {false, true}) {
        SCOPED_TRACE(oneShot);
        if (oneShot) {
            a.playOneShot(clip);
        } else {
            a.clip = clip;
            a.play();
        }
        EXPECT_TRUE(a.isPlaying());
        EXPECT_EQ(a.isPlayingClip(), !oneShot);
        world.setTimeScale(0.0);  // a paused game does not hold sounds
        frames(5);
        EXPECT_TRUE(a.isPlaying());
        frames(1);
        EXPECT_FALSE(a.isPlaying());
        EXPECT_EQ(mixer.voiceCount(), 0);
        world.setTimeScale(1.0);
    }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndOneShotsLeaveTheClipAlone) {
    const AudioClipPtr engineHum = constantClip(0.1f), click = constantClip(0.2f);
    a.clip = engineHum;
    a.loop = true;
    a.play();
    a.playOneShot(click);
    frames(60);
    EXPECT_TRUE(a.isPlayingClip());
    EXPECT_EQ(a.clip, engineHum);
    EXPECT_EQ(mixer.voiceCount(), 1);  // the one-shot ended, the loop goes on
}

// The sound service's rule: effects go to source A unless it is busy, else to B, where they overlap.
TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndCountAsPlaying) {
    const AudioClipPtr clip = constantClip(0.25f);
    auto effect = [&] { (a.isPlaying() ? b : a).playOneShot(clip); };
    effect();
    effect();
    frames(1);
    effect();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 3);
    frames(1);                            // publish to the audio side
    EXPECT_NEAR(listen(), 0.75f, 1e-5f);  // three voices summed, none cut off
    frames(5);                            // the first two are over; A is free again
    EXPECT_FALSE(a.isPlaying());
    effect();
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioSourceTest, VolumesScaleTheMixAndNegativeOrZeroIsSilent) {
    struct Case {
        float sourceVolume, oneShotScale, listener, expected;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f, 0.5f}, Case{0.5f, 0.5f, 1.0f, 0.125f},
                          Case{-0.05f, 1.0f, 1.0f, 0.0f}, Case{1.0f, 1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.sourceVolume);
        a.stop();
        a.volume = c.sourceVolume;
        AudioListener::volume = c.listener;
        a.playOneShot(constantClip(0.5f), c.oneShotScale);
        frames(1);
        EXPECT_NEAR(listen(), c.expected, 1e-5f);
        EXPECT_TRUE(a.isPlaying());  // silent is still playing, like a muted source
    }
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsEveryVoiceAndPlayOnAwakeRestartsOnEnable) {
    a.clip = constantClip(0.1f);
    a.loop = true;
    a.play();
    a.playOneShot(constantClip(0.2f));
    a.setEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
    a.playOneShot(constantClip(0.2f));  // ignored while disabled
    EXPECT_EQ(mixer.voiceCount(), 0);

    a.playOnAwake = true;  // a looping effect switched on and off by enabling it
    a.setEnabled(true);
    EXPECT_TRUE(a.isPlayingClip());
    a.gameObject().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    a.gameObject().setActive(true);
    EXPECT_TRUE(a.isPlayingClip());

    world.destroy(a.gameObject());
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioSourceTest, SoundAtAPointFadesWithDistanceAndEndsWithTheScene) {
    world.scenes().add("S", 0, [](World&) {});
    world.loadScene("S");
    world.createObject("Ears").addComponent<AudioListener>();
    AudioSource::playClipAtPoint(world, constantClip(0.4f, 1.0), {0, 0, 40}, 1.0f);
    frames(1);
    EXPECT_NEAR(listen(), 0.4f * 10.0f / 40.0f, 1e-5f);
    EXPECT_EQ(mixer.voiceCount(), 1);
    world.loadScene("S");
    EXPECT_EQ(mixer.voiceCount(), 0);
}

// The SDL device's audio thread only reads: sources keep the silent device's timing with sound on.
TEST(AudioDeviceTest, SdlDeviceKeepsTheSilentTiming) {
    auto playingFrames = [](AudioDeviceKind kind) {
        World world;
        auto& mixer = world.addService(std::make_unique<AudioMixer>(kind));
        if (kind == AudioDeviceKind::Sdl && !mixer.hasDevice()) return -1;
        auto& s = world.createObject("s").addComponent<AudioSource>();
        s.playOneShot(SoundSynth::tone("t", 440.0f, 0.25f));
        int frames = 0;
        while (s.isPlaying() && frames < 1000) {
            world.step(1.0 / 60.0);
            ++frames;
        }
        return frames;
    };
    const int silent = playingFrames(AudioDeviceKind::Silent);
    EXPECT_EQ(silent, 15);
    const int sdl = playingFrames(AudioDeviceKind::Sdl);
    if (sdl < 0) GTEST_SKIP() << "no SDL audio device here";
    EXPECT_EQ(sdl, silent);
}

TEST(SoundSynthTest, ClipsAreDeterministicPeakAtTheirAmplitudeAndLoopsJoinSmoothly) {
    const auto n1 = SoundSynth::noise("n", 0.2f, 3000.0f, 100.0f, {}, 0.5f, 42);
    const auto n2 = SoundSynth::noise("n", 0.2f, 3000.0f, 100.0f, {}, 0.5f, 42);
    EXPECT_EQ(n1->samples, n2->samples);
    EXPECT_EQ(n1->frames(), 8820u);

    const auto tone = SoundSynth::tone("t", 440.0f, 0.3f, Envelope::pluck(), Waveform::Square, 0.6f);
    float peak = 0.0f;
    for (float v : tone->samples) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.6f, 1e-5f);
    EXPECT_NEAR(tone->samples.back(), 0.0f, 0.02f);  // released to silence: no click at the end

    const auto loop = SoundSynth::engineLoop("e", 47.3f, 0.5f);
    const auto& s = loop->samples;
    // The jump across the loop point is no larger than an ordinary step inside the clip.
    float maxStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
}

// A clip retriggered every frame on one source (a count-up's tick) keeps only its newest few copies,
// and however much sounds at once the mix stays under the limiter's ceiling without a hard clip;
// quiet material passes the limiter untouched.
TEST_F(AudioSourceTest, RetriggeredClipsAreCappedAndTheMixNeverClips) {
    const AudioClipPtr tick = constantClip(0.6f, 0.5);
    for (int i = 0; i < 20; ++i) {
        a.playOneShot(tick);
        frames(1);
    }
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::maxSameClipOneShots);
    EXPECT_TRUE(a.isPlaying());

    const AudioClipPtr other = constantClip(0.6f, 0.5);
    b.playOneShot(other);
    b.playOneShot(constantClip(-0.4f, 0.5));
    frames(1);
    std::vector<float> out(4410, 0.0f);  // 0.1 s of a sum far above full scale
    mixer.render(out.data(), static_cast<int>(out.size()));
    float top = 0.0f;
    for (float v : out) top = std::max(top, std::abs(v));
    EXPECT_LE(top, AudioMixer::limiterCeiling);
    EXPECT_GT(top, 0.8f * AudioMixer::limiterCeiling) << "turned down, not silenced";

    for (int i = 0; i < 60; ++i) frames(1);  // everything has ended
    for (int i = 0; i < 40; ++i) {           // silence while the gain recovers
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.render(out.data(), static_cast<int>(out.size()));
    }
    a.playOneShot(constantClip(0.3f));
    frames(1);
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.render(out.data(), 8);
    EXPECT_NEAR(out[4], 0.3f, 1e-3f);
}

}  // namespace
}  // namespace engine
