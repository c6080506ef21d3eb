#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sequencer.h"

namespace engine {
namespace {

// A stream that always plays the same value, so the bus's gains read straight off the output.
class ConstantStream : public MusicStream {
public:
    explicit ConstantStream(float v) : value(v) {}
    void render(float* out, int frames) override {
        std::fill_n(out, frames, value);
        rendered += frames;
    }
    float value;
    long long rendered = 0;
};

Song oneBarSong(std::uint32_t seed) {
    Song s;
    s.name = "loop";
    s.bpm = 120.0f;
    s.seed = seed;
    s.sections = {{"only",
                   1,
                   {0},
                   {{Instrument::Kick, "x...x...x...x..."},
                    {Instrument::Hat, "..x...x...x...x."},
                    {Instrument::Bass, "0.0.2.0.3.0.2.0."},
                    {Instrument::Arp, "0123012301230123", 0.5f, 2}}}};
    return s;
}

std::vector<float> renderSeconds(MusicStream& m, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * AudioClip::sampleRate));
    for (size_t done = 0; done < out.size();) {
        const int n = static_cast<int>(std::min<size_t>(1024, out.size() - done));
        m.render(out.data() + done, n);
        done += static_cast<size_t>(n);
    }
    return out;
}

double rms(const float* s, size_t n) {
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

TEST(SongPlayerTest, EveryBarOfARepeatedPatternDiffersAndTheSeedReplaysIt) {
    // One bar on a loop for two minutes: without the per-bar variation each bar would be a copy.
    SongPlayer a(oneBarSong(3));
    const std::vector<float> s = renderSeconds(a, 120.0);
    const auto bar = static_cast<size_t>(a.secondsPerBar() * AudioClip::sampleRate);
    ASSERT_GT(bar, 0u);
    std::set<std::vector<float>> bars;
    size_t count = 0;
    for (size_t at = 0; at + bar <= s.size(); at += bar, ++count)
        bars.insert(
            std::vector<float>(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + bar)));
    EXPECT_EQ(bars.size(), count);
    EXPECT_GE(count, 55u);
    EXPECT_GT(rms(s.data(), s.size()), 0.01);

    SongPlayer same(oneBarSong(3)), other(oneBarSong(4));
    EXPECT_EQ(renderSeconds(same, 4.0), std::vector<float>(s.begin(), s.begin() + 4 * AudioClip::sampleRate));
    EXPECT_NE(renderSeconds(other, 4.0),
              std::vector<float>(s.begin(), s.begin() + 4 * AudioClip::sampleRate));
}

TEST(SongPlayerTest, SectionsFollowTheOrderAndLinesJoinWithIntensity) {
    Song song = oneBarSong(1);
    song.sections[0].name = "a";
    song.sections[0].bars = 2;
    song.sections.push_back({"b", 1, {3}, {{Instrument::Pad, "0---------------"}}});
    song.sections.push_back({"quiet", 1, {0}, {{Instrument::Lead, "0---------------", 1.0f, 2, 0.6f}}});
    song.order = {0, 1, 0, 2};
    SongPlayer p(song);
    EXPECT_EQ(p.barsPerLoop(), 6);
    const std::vector<std::string> expected = {"a", "a", "b", "a", "a", "quiet", "a"};
    for (size_t bar = 0; bar < expected.size(); ++bar)
        EXPECT_EQ(p.sectionAt(static_cast<long long>(bar)), expected[bar]);

    // Only the section of the intensity line: silent below its intensity, sounding above.
    Song quiet = song;
    quiet.order = {2};
    for (float intensity : {0.0f, 1.0f}) {
        SongPlayer q(quiet);
        q.setIntensity(intensity);
        const std::vector<float> s = renderSeconds(q, 1.0);
        if (intensity < 0.5f)
            EXPECT_EQ(rms(s.data(), s.size()), 0.0);
        else
            EXPECT_GT(rms(s.data(), s.size()), 0.01);
    }
}

class MusicBusTest : public ::testing::Test {
protected:
    AudioMixer mixer;  // silent device: the test renders itself
    std::shared_ptr<ConstantStream> a = std::make_shared<ConstantStream>(0.4f);
    std::shared_ptr<ConstantStream> b = std::make_shared<ConstantStream>(0.2f);

    MusicBusTest() { resetVolumes(); }
    ~MusicBusTest() override { resetVolumes(); }
    static void resetVolumes() {
        AudioListener::volume = AudioListener::musicVolume = AudioListener::effectsVolume = 1.0f;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            mixer.advanceMusic(1.0f / 60.0f);
            listen();  // keeps the audio side's gains in step, as the device would
        }
    }
    float listen() {
        float out[256] = {};
        mixer.render(out, 256);
        return out[255];  // the end of the block, where the gain ramp has arrived
    }
};

TEST_F(MusicBusTest, ACrossfadeKeepsPowerHalfWayAndDropsTheOldStream) {
    mixer.playMusic(a, 0.0f);
    seconds(0.1);
    EXPECT_NEAR(listen(), 0.4f, 1e-4f);
    mixer.playMusic(b, 1.0f);
    EXPECT_EQ(mixer.music(), b);
    seconds(0.5);
    // Equal power at the middle: each at sin(45 degrees).
    EXPECT_NEAR(listen(), 0.7071f * (0.4f + 0.2f), 0.02f);
    EXPECT_EQ(mixer.musicStreamCount(), 2);
    seconds(0.6);
    EXPECT_NEAR(listen(), 0.2f, 1e-4f);
    EXPECT_EQ(mixer.musicStreamCount(), 1);
    // Asking again for the one playing changes nothing; stopping fades it out and drops it.
    mixer.playMusic(b, 1.0f);
    seconds(0.1);
    EXPECT_NEAR(listen(), 0.2f, 1e-4f);
    mixer.stopMusic(0.5f);
    EXPECT_EQ(mixer.music(), nullptr);
    seconds(0.6);
    EXPECT_EQ(listen(), 0.0f);
    EXPECT_EQ(mixer.musicStreamCount(), 0);
}

TEST_F(MusicBusTest, DucksHoldTheirLevelForTheirTimeAndThePauseLevelStays) {
    mixer.playMusic(a, 0.0f);
    seconds(0.1);
    mixer.duckMusic(0.25f, 1.0f);
    seconds(AudioMixer::musicDuckFall + 0.05);
    EXPECT_NEAR(listen(), 0.4f * 0.25f, 1e-3f);
    mixer.duckMusic(0.5f, 0.2f);  // a shallower, shorter duck inside it changes nothing
    seconds(0.6);
    EXPECT_NEAR(listen(), 0.4f * 0.25f, 1e-3f);
    seconds(0.3 + AudioMixer::musicDuckRise + 0.05);
    EXPECT_NEAR(listen(), 0.4f, 1e-3f);

    mixer.setMusicLevel(0.5f);
    seconds(0.5);
    EXPECT_NEAR(listen(), 0.2f, 1e-3f);
    mixer.duckMusic(0.75f, 1.0f);  // a duck never lifts the level
    seconds(0.3);
    EXPECT_NEAR(listen(), 0.2f, 1e-3f);
}

TEST_F(MusicBusTest, TheSoundToggleMutesMusicAndEachVolumeScalesItsOwnBus) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(AudioClip::sampleRate, 0.3f);
    struct Case {
        float master, music, effects;
        float expectMusic;
    };
    mixer.playMusic(a, 0.0f);
    for (const Case c : {Case{1.0f, 1.0f, 1.0f, 0.4f}, Case{0.0f, 1.0f, 1.0f, 0.0f},
                         Case{1.0f, 0.5f, 1.0f, 0.2f}, Case{1.0f, 1.0f, 0.0f, 0.4f}}) {
        SCOPED_TRACE(c.expectMusic);
        AudioListener::volume = c.master;
        AudioListener::musicVolume = c.music;
        AudioListener::effectsVolume = c.effects;
        seconds(0.1);
        EXPECT_NEAR(listen(), c.expectMusic, 1e-3f);
    }
    // A silent bus makes no music at all (the stream is not asked for blocks).
    AudioListener::volume = 0.0f;
    seconds(0.1);
    const long long before = a->rendered;
    seconds(0.5);
    EXPECT_EQ(a->rendered, before);
}

}  // namespace
}  // namespace engine
