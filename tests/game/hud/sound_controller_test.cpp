#include "game/hud/sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/content/sounds.h"
#include "game/templates/sound_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;

// A clip of `frames` frames of 1/60 s (735 samples each), so durations read in whole frames.
AudioClipPtr framesLong(int frames) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->samples.assign(static_cast<std::size_t>(frames) * 735, 0.25f);
    return c;
}

struct SoundControllerTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    SoundController* sc = nullptr;

    void SetUp() override {
        sc = buildSoundController(h.world).controller;
        sc->BgSoundsObj->setActive(false);  // the ambience loop would sound in every listen below
        h.frames(1);
    }
    AudioSource& source(int i) { return *sc->audioSources.at(static_cast<size_t>(i)); }
    AudioSource& own() { return *sc->gameObject().getComponent<AudioSource>(); }
    // Voices on one source: the drop in the mixer's voice count when the source is silenced.
    int voicesOn(AudioSource& s) {
        const int before = h.audio.voiceCount();
        s.setEnabled(false);
        const int after = h.audio.voiceCount();
        s.setEnabled(true);
        return before - after;
    }
    // Peak of the next block the audio thread would hear.
    float listen() {
        std::vector<float> out(512, 0.0f);
        h.audio.render(out.data(), static_cast<int>(out.size()));
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    }
};

TEST_F(SoundControllerTest, StartRegistersTheStaticInstanceAndTheBuilderWiresEverySource) {
    EXPECT_EQ(SoundController::Static.get(), sc);
    ASSERT_GE(sc->audioSources.size(), 3u);
    for (auto& s : sc->audioSources) EXPECT_NE(s.get(), &own()) << "the coin source is separate";
    EXPECT_NE(sc->audioSources[0].get(), sc->audioSources[1].get());
    for (const AudioClipPtr& c :
         {sc->clickSound, sc->BIKECrashSound, sc->BrakeSound, sc->coinHitSound, sc->pickUpSound, sc->Slider})
        EXPECT_TRUE(c && c->frames() > 0);
    EXPECT_EQ(h.audio.voiceCount(), 0) << "nothing plays by itself, the boost loop waits for the bike";
}

TEST_F(SoundControllerTest, EffectsTakeSourceZeroWhenItIsSilentAndOtherwiseOverlapOnSourceOne) {
    sc->PlayBIKECrashSound();
    sc->PlayClickSound();
    sc->PlayPowerPickUp();
    EXPECT_EQ(voicesOn(source(0)), 1);
    EXPECT_EQ(voicesOn(source(1)), 2) << "the second and third overlap on source 1";
    EXPECT_FALSE(source(2).isPlaying()) << "the brake source is never used for effects";

    // Once source 0 has finished, the next effect goes there again.
    ASSERT_TRUE(h.until([&] { return !source(0).isPlaying(); }, 200));
    h.until([&] { return !source(1).isPlaying(); }, 200);
    sc->PlayClickSound();
    EXPECT_TRUE(source(0).isPlaying());
    EXPECT_FALSE(source(1).isPlaying());
}

TEST_F(SoundControllerTest, EachOperationPlaysItsOwnClipOnItsOwnSource) {
    // Distinct lengths tell the clips apart: the frames a source stays busy give the clip played.
    sc->clickSound = framesLong(2);
    sc->BIKECrashSound = framesLong(4);
    sc->pickUpSound = framesLong(6);
    sc->BrakeSound = framesLong(8);
    sc->coinHitSound = framesLong(10);
    struct Row {
        const char* name;
        std::function<void()> play;
        AudioSource* on;
        int frames;
    };
    const Row rows[] = {
        {"PlayClickSound", [&] { sc->PlayClickSound(); }, &source(0), 2},
        {"PlayBIKECrashSound", [&] { sc->PlayBIKECrashSound(); }, &source(0), 4},
        {"PlayPowerPickUp", [&] { sc->PlayPowerPickUp(); }, &source(0), 6},
        {"playBrakeSound", [&] { sc->playBrakeSound(); }, &source(2), 8},
        {"playCoinHit", [&] { sc->playCoinHit(); }, &own(), 10},
    };
    int firstBusy = -1;
    for (const Row& r : rows) {
        r.play();
        EXPECT_EQ(h.audio.voiceCount(), 1) << r.name << " played more than once";
        int busy = 0;
        while (r.on->isPlaying() && busy < 100) {
            h.frames(1);
            ++busy;
        }
        if (firstBusy < 0) firstBusy = busy - r.frames;  // the frame a sound waits before it advances
        EXPECT_EQ(busy - firstBusy, r.frames) << r.name << " played another clip or on another source";
        EXPECT_EQ(h.audio.voiceCount(), 0) << r.name;
    }
}

TEST_F(SoundControllerTest, PlaySliderMakesNoSound) {
    sc->PlaySlider();
    h.frames(1);
    EXPECT_EQ(h.audio.voiceCount(), 0);
}

// The bike's braking frame: play the screech, then lower its volume by 0.05.
TEST_F(SoundControllerTest, BrakeFadesToSilenceInTwentyFramesAndStartsLoudAfterARelease) {
    std::vector<float> volumes;
    std::vector<bool> audible;
    for (int frame = 1; frame <= 22; ++frame) {
        sc->playBrakeSound();
        sc->reduceVol(0.05f);
        h.frames(1);
        volumes.push_back(source(2).volume);
        audible.push_back(listen() > 0.0f);
    }
    EXPECT_FLOAT_EQ(volumes[0], 0.95f);
    EXPECT_GT(volumes[18], 0.0f);
    EXPECT_TRUE(audible[18]);
    for (int frame = 20; frame <= 22; ++frame) {
        EXPECT_LE(volumes[static_cast<size_t>(frame - 1)], 0.0f) << frame;
        EXPECT_FALSE(audible[static_cast<size_t>(frame - 1)]) << "frame " << frame << " still sounds";
        EXPECT_TRUE(source(2).isPlaying()) << "the clip is still started every frame";
    }
    EXPECT_LT(SoundController::_tempVol, volumes[19]) << "unclamped: it keeps falling";

    // One frame without the brake restores the shared volume only; the source keeps its last volume.
    SoundController::_tempVol = 1.0f;
    h.frames(1);
    EXPECT_LE(source(2).volume, 0.0f);
    sc->playBrakeSound();
    sc->reduceVol(0.05f);
    EXPECT_FLOAT_EQ(source(2).volume, 0.95f);
}

TEST_F(SoundControllerTest, TheStaticOfAnUnloadedSceneFailsAsAMissingReference) {
    h.world.destroy(sc->gameObject());
    h.frames(1);
    EXPECT_FALSE(SoundController::Static);
    EXPECT_THROW(SoundController::Static->PlayClickSound(), engine::MissingReference);
}

TEST_F(SoundControllerTest, TheBoostSourceLoopsWhileTheBikeKeepsItEnabled) {
    AudioSource& boost = *sc->boostAudioControl;
    EXPECT_FALSE(boost.enabled());
    boost.setEnabled(true);
    h.frames(200);  // far past the loop's length
    EXPECT_TRUE(boost.isPlaying());
    boost.setEnabled(false);
    EXPECT_FALSE(boost.isPlaying());
}

// The ambience object by build index: the first scene of the build silences it, others keep it.
TEST(SoundControllerSceneTest, TheFirstSceneOfTheBuildDeactivatesTheAmbience) {
    for (const int index : {0, 1, 3}) {
        testsupport::HeadlessWorld h;
        h.world.scenes().add("Scene", index, [](engine::World& w) { buildSoundController(w); });
        h.world.loadScene("Scene");
        engine::GameObject* bg = h.world.find("BgSoundsObj");
        ASSERT_NE(bg, nullptr);
        h.frames(1);
        EXPECT_EQ(bg->activeSelf(), index != 0) << "build index " << index;
        EXPECT_EQ(h.audio.voiceCount(), index != 0 ? 1 : 0) << "the ambience loop plays where it is active";
    }
}

TEST(SoundClipsTest, OneShotsStartAndEndSilentAndLoopsHaveNoSeam) {
    const sounds::SoundSet& s = sounds::shared();
    struct Case {
        const AudioClipPtr& clip;
        bool loop;
    };
    const Case cases[] = {{s.click, false},     {s.crash, false},       {s.brake, false},
                          {s.coin, false},      {s.powerUp, false},     {s.sliderTick, false},
                          {s.boostLoop, true},  {s.ambienceLoop, true}, {s.shot, false},
                          {s.emptyClick, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.clip);
        const std::vector<float>& x = c.clip->samples;
        ASSERT_GT(x.size(), 100u) << c.clip->name;
        float peak = 0.0f, maxStep = 0.0f;
        for (size_t i = 0; i < x.size(); ++i) {
            peak = std::max(peak, std::abs(x[i]));
            if (i > 0) maxStep = std::max(maxStep, std::abs(x[i] - x[i - 1]));
        }
        EXPECT_GT(peak, 0.05f) << c.clip->name << " is audible";
        EXPECT_LE(peak, 1.0f) << c.clip->name;
        if (c.loop) {
            // The jump from the last sample back to the first is no bigger than any step inside.
            EXPECT_LE(std::abs(x.front() - x.back()), maxStep) << c.clip->name;
            EXPECT_GE(c.clip->length(), 1.0) << c.clip->name;
        } else {
            EXPECT_LT(std::abs(x.front()), 1e-4f) << c.clip->name << " clicks at its start";
            EXPECT_LT(std::abs(x.back()), 1e-4f) << c.clip->name << " clicks at its end";
        }
    }
    EXPECT_EQ(&sounds::shared(), &s) << "made once per process";
}

// The results count-up plays the coin chime every frame over the engine bed. Mixed as the scene sets
// the sources, that once sounded about eight times (18 dB) louder than the bed alone and clipped.
TEST_F(SoundControllerTest, ACoinChimeEveryFrameStaysNearTheEngineBedAndNeverClips) {
    auto rms = [&](int frames, const std::function<void()>& perFrame) {
        double sum = 0.0;
        long count = 0;
        std::vector<float> out(735);
        for (int f = 0; f < frames; ++f) {
            perFrame();
            h.frames(1);
            std::fill(out.begin(), out.end(), 0.0f);
            h.audio.render(out.data(), static_cast<int>(out.size()));
            for (float v : out) {
                EXPECT_LE(std::abs(v), 1.0f);
                sum += static_cast<double>(v) * v;
                ++count;
            }
        }
        return std::sqrt(sum / static_cast<double>(count));
    };
    sc->BgSoundsObj->setActive(true);
    h.frames(1);
    const double bed = rms(60, [] {});
    const double countUp = rms(60, [&] { sc->playCoinHit(); });
    ASSERT_GT(bed, 0.0);
    EXPECT_LT(20.0 * std::log10(countUp / bed), 9.0) << "count-up " << countUp << " over bed " << bed;
}

}  // namespace
}  // namespace game
