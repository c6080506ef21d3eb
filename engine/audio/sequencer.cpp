/*
 * Plays a song as a step sequencer with a small synthesiser. The constructor lays the sections out
 * as a flat list of bars; render counts samples down to each step, playStep turns the tracks'
 * characters into voices through trigger, and voiceSample makes each voice's sound one sample at a
 * time. bar_ counts on without end and is wrapped onto the list, so the song loops, while the
 * variations, hashed from seed, bar, track and step, keep changing from one pass to the next.
 */
#include "engine/audio/sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::sampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// The bar's choices come from its own hash, so a bar sounds the same whenever it is played from the
// start and differs from every other bar.
std::uint64_t mixHash(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct BarRandom {
    std::uint64_t s;
    float next() {  // 0..1
        s = mixHash(s);
        // The top 24 bits fit a float exactly, so the result stays below 1: chance(1) always holds
        // and chance(0) never does.
        return static_cast<float>(s >> 40) / static_cast<float>(1ull << 24);
    }
    bool chance(float p) { return next() < p; }
};

float noiseSample(std::uint32_t& s) {
    // The state must not be 0, which these shifts would never leave; trigger sets the lowest bit
    // for that.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
}

// One-pole low-pass coefficient; the small-angle form is close enough below a few kHz and costs no exp.
float lowpass(float hz) {
    // At 1 the filter passes its input straight through; above that it would overshoot. 700 Hz
    // gives about 0.1.
    return std::min(1.0f, kTwoPi * hz / kRate);
}

// Rise over `attack`, hold until `held`, fall to silence over `release`; negative once it is over.
float heldEnvelope(float t, float attack, float held, float release) {
    const float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    if (t <= held) return a;
    // Attack 0.35, held 1, release 0.7 gives 0.5 at t = 1.35. A note held for less than its attack
    // goes on rising under the fall, so there is no jump.
    return a * (1.0f - (t - held) / release);
}

bool isDrum(Instrument i) {
    return i == Instrument::Kick || i == Instrument::Snare || i == Instrument::Hat;
}

}  // namespace

SongPlayer::SongPlayer(Song song) : song_(std::move(song)) {
    std::vector<int> order = song_.order;
    if (order.empty())
        for (int i = 0; i < static_cast<int>(song_.sections.size()); ++i) order.push_back(i);
    for (int s : order) {
        // Dropping bad indices here lets later lookups through bars_ go unchecked. A section with
        // no bars counts as one bar, and playStep must use the same rule to find the last bar.
        if (s < 0 || s >= static_cast<int>(song_.sections.size())) continue;
        for (int b = 0; b < std::max(1, song_.sections[static_cast<size_t>(s)].bars); ++b)
            bars_.push_back({s, b});
    }
    // 120 bpm gives 5512.5 samples per step; the fraction is kept. Tempos under 20 play at 20.
    samplesPerStep_ = kRate * 60.0 / std::max(20.0f, song_.bpm) / 4.0;
}

double SongPlayer::secondsPerBar() const {
    return samplesPerStep_ * kStepsPerBar / kRate;
}

const std::string& SongPlayer::sectionAt(long long bar) const {
    static const std::string none;
    if (bars_.empty()) return none;
    // bar must not be negative; past the end it wraps as the song does.
    const auto& slot = bars_[static_cast<size_t>(bar % static_cast<long long>(bars_.size()))];
    return song_.sections[static_cast<size_t>(slot.section)].name;
}

float SongPlayer::chordToneHz(int chordDegree, int tone, int octave) const {
    // Each tone skips a scale note, which stacks thirds. Degree 5, tone 2 is step 9: scale note 2
    // one octave up, 3 + 12 = 15 semitones over the root.
    const int step = std::max(0, chordDegree) + 2 * std::max(0, tone);
    const int semis = kMinorScale[step % 7] + 12 * (step / 7) + 12 * octave;
    const float midi = static_cast<float>(song_.rootMidi + semis);
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void SongPlayer::trigger(Instrument instrument, float hz, float gain, float held) {
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot)  // every voice busy: the oldest gives way
        slot = &*std::min_element(std::begin(voices_), std::end(voices_),
                                  [](const Voice& a, const Voice& b) { return a.age < b.age; });
    *slot = Voice{};
    slot->active = true;
    slot->instrument = instrument;
    slot->hz = hz;
    slot->gain = gain;
    slot->held = held;
    // The count grows with each trigger, so the smallest age marks the voice to take. It also
    // varies the noise seed from hit to hit.
    slot->age = ++triggers_;
    slot->noise = static_cast<std::uint32_t>(mixHash(triggers_ ^ song_.seed)) | 1u;
}

void SongPlayer::playStep() {
    if (bars_.empty()) return;
    const BarSlot& slot = bars_[static_cast<size_t>(bar_ % static_cast<long long>(bars_.size()))];
    const Section& section = song_.sections[static_cast<size_t>(slot.section)];
    const bool lastBar = slot.barInSection == std::max(1, section.bars) - 1;
    // Chords repeat within a section: two chords over four bars play as 0, 1, 0, 1.
    const int chord = section.chords.empty()
                          ? 0
                          : section.chords[static_cast<size_t>(slot.barInSection) % section.chords.size()];
    const float stepSeconds = static_cast<float>(samplesPerStep_ / kRate);
    const float intensity = intensityNow_;

    for (size_t ti = 0; ti < section.tracks.size(); ++ti) {
        const Track& track = section.tracks[ti];
        float gate = 1.0f;
        // A track fades in over the 0.1 below its threshold: with 0.6, intensity 0.5 is silent,
        // 0.55 gives half and 0.6 gives full.
        if (track.fromIntensity > 0.0f)
            gate = std::clamp((intensity - track.fromIntensity) / 0.1f + 1.0f, 0.0f, 1.0f);
        if (gate <= 0.0f) continue;
        const char c =
            step_ < static_cast<int>(track.steps.size()) ? track.steps[static_cast<size_t>(step_)] : '.';
        // A fresh generator for each track and step keeps a draw in one track from shifting the
        // choices of another.
        BarRandom rng{mixHash(song_.seed) ^ mixHash(static_cast<std::uint64_t>(bar_) * 131 + ti * 17 +
                                                    static_cast<std::uint64_t>(step_))};
        const float touch = (0.9f + 0.2f * rng.next()) * track.gain * gate;
        if (isDrum(track.instrument)) {
            float hit = c == 'x' ? 1.0f : c == 'o' ? 0.5f : 0.0f;
            // A pattern with no hits at all stays silent; ghost hats and fills are added just to
            // tracks that already play.
            const bool busy = track.steps.find_first_of("xo") != std::string::npos;
            if (track.instrument == Instrument::Hat) {
                if (hit > 0.0f && rng.chance(0.06f))
                    hit = 0.0f;
                else if (hit == 0.0f && busy && rng.chance(0.14f))
                    hit = 0.3f;
            }
            // A fill leads out of each section.
            if (track.instrument == Instrument::Snare && lastBar && step_ >= 12 && hit == 0.0f && busy &&
                rng.chance(0.55f))
                hit = 0.6f;
            if (hit > 0.0f) trigger(track.instrument, 0.0f, hit * touch, 0.0f);
            continue;
        }
        if (c < '0' || c > '9') continue;
        int tone = c - '0';
        int octave = track.octave;
        if (track.instrument != Instrument::Pad && rng.chance(0.18f))
            tone = std::max(0, tone + (rng.chance(0.5f) ? 1 : -1));
        if (track.instrument == Instrument::Lead && rng.chance(0.1f)) ++octave;
        // A digit followed by three dashes holds for four steps, 0.5 s at 120 bpm. The count stops
        // at the pattern's end.
        int holds = 0;
        for (size_t k = static_cast<size_t>(step_) + 1; k < track.steps.size() && track.steps[k] == '-'; ++k)
            ++holds;
        const float held = stepSeconds * static_cast<float>(1 + holds);
        if (track.instrument == Instrument::Pad) {
            for (int k = 0; k < 3; ++k)
                trigger(Instrument::Pad, chordToneHz(chord, tone + k, octave), touch / 3.0f, held);
        } else {
            trigger(track.instrument, chordToneHz(chord, tone, octave), touch, held);
        }
    }
}

float SongPlayer::voiceSample(Voice& v, float intensity) {
    const float t = v.t;
    v.t += 1.0f / kRate;
    float s = 0.0f;
    switch (v.instrument) {
        case Instrument::Kick: {
            const float hz = 45.0f + 120.0f * std::exp(-t / 0.035f);
            // Summing small steps keeps the wave unbroken while the pitch drops from 165 towards
            // 45 Hz.
            v.phase += hz / kRate;
            s = std::sin(kTwoPi * static_cast<float>(v.phase)) * std::exp(-t / 0.22f);
            if (t > 0.6f) v.active = false;
            break;
        }
        case Instrument::Snare: {
            const float n = noiseSample(v.noise);
            v.low += 0.35f * (n - v.low);
            v.phase += 190.0f / kRate;
            s = 0.6f * (n - v.low) * std::exp(-t / 0.1f) +
                0.5f * std::sin(kTwoPi * static_cast<float>(v.phase)) * std::exp(-t / 0.04f);
            if (t > 0.4f) v.active = false;
            break;
        }
        case Instrument::Hat: {
            const float n = noiseSample(v.noise);
            v.low += 0.6f * (n - v.low);
            s = 0.5f * (n - v.low) * std::exp(-t / 0.025f);
            if (t > 0.15f) v.active = false;
            break;
        }
        case Instrument::Bass: {
            v.phase += v.hz / kRate;
            v.phase -= std::floor(v.phase);
            const float saw = 2.0f * static_cast<float>(v.phase) - 1.0f;
            // A 100 Hz note at intensity 0 opens at 800 Hz and settles towards 200 within a
            // fraction of a second; two filters in a row cut more steeply than one.
            const float c = lowpass(v.hz * (2.0f + 3.0f * intensity) * (1.0f + 3.0f * std::exp(-t / 0.06f)));
            v.low += c * (saw - v.low);
            v.low2 += c * (v.low - v.low2);
            const float env = heldEnvelope(t, 0.004f, v.held, 0.03f);
            if (env < 0.0f) v.active = false;
            s = v.low2 * std::max(0.0f, env);
            break;
        }
        case Instrument::Pad: {
            v.phase += v.hz / kRate;
            // Slightly sharp, so the two saws drift against each other: 440 Hz against 441.76
            // beats about 1.8 times a second.
            v.phase2 += v.hz * 1.004f / kRate;
            v.phase -= std::floor(v.phase);
            v.phase2 -= std::floor(v.phase2);
            // The average of two saws, each 2 * phase - 1.
            const float saws = static_cast<float>(v.phase + v.phase2) - 1.0f;
            v.low += lowpass(700.0f + 700.0f * intensity) * (saws - v.low);
            const float env = heldEnvelope(t, 0.35f, v.held, 0.7f);
            if (env < 0.0f) v.active = false;
            s = v.low * std::max(0.0f, env);
            break;
        }
        case Instrument::Lead: {
            const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
            v.phase += v.hz * vibrato / kRate;
            v.phase -= std::floor(v.phase);
            const float pulse = v.phase < 0.3 ? 1.0f : -1.0f;
            v.low += lowpass(1800.0f + 1500.0f * intensity) * (pulse - v.low);
            const float decay = 0.65f + 0.35f * std::exp(-t / 0.25f);
            const float env = heldEnvelope(t, 0.01f, v.held, 0.08f);
            if (env < 0.0f) v.active = false;
            s = 0.6f * v.low * decay * std::max(0.0f, env);
            break;
        }
        case Instrument::Arp: {
            v.phase += v.hz / kRate;
            v.phase -= std::floor(v.phase);
            const auto p = static_cast<float>(v.phase);
            const float tri = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            // The triangle starts at -1, so the 2 ms rise from 0 prevents a click.
            s = 0.7f * tri * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.002f);
            if (t > 0.6f) v.active = false;
            break;
        }
    }
    return s * v.gain;
}

void SongPlayer::render(float* out, int frames) {
    intensityNow_ = std::clamp(intensity(), 0.0f, 1.0f);
    for (int i = 0; i < frames; ++i) {
        if (untilStep_ <= 0.0) {
            playStep();
            // Adding rather than setting carries the remainder: steps of 5512.5 samples last 5513
            // and 5512 in turn, so the tempo does not drift.
            untilStep_ += samplesPerStep_;
            if (++step_ == kStepsPerBar) {
                step_ = 0;
                ++bar_;
            }
        }
        untilStep_ -= 1.0;
        float sum = 0.0f;
        for (Voice& v : voices_)
            if (v.active) sum += voiceSample(v, intensityNow_);
        // A soft knee instead of a hard edge: the song never leaves -1..1 however many notes pile up.
        out[i] = std::tanh(sum * song_.gain);
    }
}

}  // namespace engine
