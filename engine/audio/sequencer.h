#pragma once
// A small pattern sequencer: a song is a loop of sections, each a few bars of 16-step lines for a
// handful of synthesised instruments over a chord per bar. SongPlayer plays one as a MusicStream,
// making each block as it is asked for (a fixed pool of voices, nothing prepared ahead), and varies
// every bar from the song's seed and the bar's number (ghost notes, passing tones, octave jumps, fills,
// the touch of each note), so the loop never plays the same stretch twice.
//
//   Song s{.name = "menu", .bpm = 96, ...};
//   auto player = std::make_shared<SongPlayer>(std::move(s));
//   player->setIntensity(0.8f);  // any thread: lines marked for higher intensity join in
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/music_stream.h"

namespace engine {

enum class Instrument { Kick, Snare, Hat, Bass, Pad, Lead, Arp };

// One line of a section, 16 steps a bar. Drums: 'x' a full hit, 'o' a soft one, '.' a rest. Pitched
// lines: a digit is a tone of the bar's chord (0 root, 1 third, 2 fifth, 3 the octave, 4 the third
// above it ...), '-' holds the note before, '.' rests. A pad sounds the whole chord from its digit up.
struct Track {
    Instrument instrument = Instrument::Kick;
    std::string steps;  // 16 characters; missing ones rest
    float gain = 1.0f;
    int octave = 0;              // octaves above the song's root
    float fromIntensity = 0.0f;  // joins in from this intensity (0..1)
};

struct Section {
    std::string name;
    int bars = 4;
    std::vector<int> chords;  // the chord of each bar, as a degree of the minor scale (cycled)
    std::vector<Track> tracks;
};

struct Song {
    std::string name;
    float bpm = 120.0f;
    int rootMidi = 45;  // the key's root note at octave 0 (45: A2)
    std::vector<Section> sections;
    std::vector<int> order;  // indices into sections, looped; empty plays them in turn
    std::uint32_t seed = 1;
    float gain = 0.25f;  // the whole song's level
};

class SongPlayer : public MusicStream {
public:
    static constexpr int kStepsPerBar = 16;
    static constexpr int kVoices = 32;

    explicit SongPlayer(Song song);

    void render(float* out, int frames) override;

    // 0..1, read at each note: lines whose fromIntensity is above it rest, filters open with it.
    void setIntensity(float v) { intensity_.store(v, std::memory_order_relaxed); }
    float intensity() const { return intensity_.load(std::memory_order_relaxed); }

    const Song& song() const { return song_; }
    // The section that plays in a bar (bars count from 0 at the start and go on across loops).
    const std::string& sectionAt(long long bar) const;
    int barsPerLoop() const { return static_cast<int>(bars_.size()); }
    double secondsPerBar() const;
    long long barsPlayed() const { return bar_; }  // audio thread's count; for tests

private:
    struct BarSlot {
        int section;
        int barInSection;
    };
    struct Voice {
        bool active = false;
        Instrument instrument = Instrument::Kick;
        float hz = 0.0f;
        float gain = 0.0f;
        float held = 0.0f;  // seconds the note is held before its release
        float t = 0.0f;     // seconds since it started
        double phase = 0.0, phase2 = 0.0;
        float low = 0.0f, low2 = 0.0f;  // filter states
        float cutoff = 0.0f;
        std::uint32_t noise = 1;
        std::uint64_t age = 0;
    };

    void playStep();
    void trigger(Instrument instrument, float hz, float gain, float held);
    float voiceSample(Voice& v, float intensity);
    float chordToneHz(int chordDegree, int tone, int octave) const;

    Song song_;
    std::vector<BarSlot> bars_;
    std::atomic<float> intensity_{0.0f};
    Voice voices_[kVoices];
    std::uint64_t triggers_ = 0;
    long long bar_ = 0;
    int step_ = 0;
    double samplesPerStep_ = 0.0;
    double untilStep_ = 0.0;  // samples until the next step plays
    float intensityNow_ = 0.0f;
};

}  // namespace engine
