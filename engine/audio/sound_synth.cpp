/*
 * Computes sound clips as float samples in memory. A builder fills a buffer from wave, from Noise
 * or from other clips, shapes it with an Envelope if it takes one, and passes it to finish, which
 * scales the peak to the requested amplitude. Levels inside a builder therefore matter only
 * relative to each other. sequence skips that last step and keeps the levels of the clips it
 * joins. The shared state is the heard flag: while it is false, the synthesis loops are skipped
 * and zeros of the usual length come back.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::sampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::atomic<bool> heard{true};  // read on the threads that make sounds too

// Rounds to the nearest frame; a negative length gives zero frames.
std::size_t framesFor(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kRate));
}

// One cycle of a waveform at phase p in [0, 1).
float wave(Waveform w, float p) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * p);
        case Waveform::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back, so both halves meet without
            // a jump: p = 0.25 and p = 0.75 both give 0.
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Waveform::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

// Small deterministic generator (xorshift32): the same seed gives the same noise everywhere.
struct Noise {
    std::uint32_t s;
    // Xorshift can never leave a state of zero, so a zero seed is swapped for a fixed nonzero one.
    explicit Noise(unsigned seed) : s(seed ? seed : 0x9E3779B9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Share of the gap to its input that a one-pole filter closes per sample. A cutoff of zero or less
// gives 1, which lets the input through unchanged; others are capped at 0.45 of the sample rate,
// just below half of it.
float onePoleCoefficient(float hz) {
    if (hz <= 0.0f) return 1.0f;
    return 1.0f - std::exp(-kTwoPi * std::min(hz, kRate * 0.45f) / kRate);
}

AudioClipPtr finish(std::string name, std::vector<float> s, float amplitude) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // A silent or empty buffer has no peak to scale by, so it stays as it is instead of being
    // divided by zero.
    if (peak > 1e-9f) {
        const float g = amplitude / peak;
        for (float& v : s) v *= g;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(s);
    return clip;
}

}  // namespace

float Envelope::at(float t, float duration) const {
    // Scale attack/decay/release down together when the clip is too short for them.
    float a = std::max(0.0f, attack), d = std::max(0.0f, decay), r = std::max(0.0f, release);
    const float total = a + d + r;
    if (total > duration && total > 0.0f) {
        // With 0.005 + 0.05 + 0.05 = 0.105 s of stages in a 0.021 s clip, k is 0.2 and they shrink
        // to 0.001, 0.01 and 0.01 s.
        const float k = duration / total;
        a *= k, d *= k, r *= k;
    }
    if (t < 0.0f || t > duration) return 0.0f;
    const float sus = std::clamp(sustain, 0.0f, 1.0f);
    float g;
    if (t < a)
        g = a > 0.0f ? t / a : 1.0f;
    else if (t < a + d)
        g = 1.0f + (sus - 1.0f) * ((t - a) / d);
    else
        g = sus;
    // The release multiplies the curve instead of replacing it, so it starts from the current gain
    // without a step.
    const float untilEnd = duration - t;
    if (untilEnd < r && r > 0.0f) {
        // Release from wherever the curve is, down to zero at the last sample.
        g *= untilEnd / r;
    }
    return g;
}

void SoundSynth::setAudible(bool audible) {
    heard = audible;
}

bool SoundSynth::audible() {
    return heard.load();
}

AudioClipPtr SoundSynth::tone(std::string name, float hz, float seconds, Envelope env, Waveform w,
                              float amplitude) {
    // Equal end frequencies make the ratio 1, so the pitch stays constant.
    return sweep(std::move(name), hz, hz, seconds, env, w, amplitude);
}

AudioClipPtr SoundSynth::sweep(std::string name, float fromHz, float toHz, float seconds, Envelope env,
                               Waveform w, float amplitude) {
    const std::size_t n = framesFor(seconds);
    std::vector<float> s(n);
    if (!audible()) return finish(std::move(name), std::move(s), amplitude);
    // The floor of 1 Hz keeps the ratio finite and positive, as the power below needs.
    const float f0 = std::max(1.0f, fromHz), f1 = std::max(1.0f, toHz);
    const float ratio = f1 / f0;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // Equal times cover equal pitch intervals: from 200 to 800 Hz the midpoint is 400 Hz, not
        // 500.
        const float hz = f0 * std::pow(ratio, u);
        s[i] = wave(w, static_cast<float>(phase)) * env.at(t, seconds);
        // The phase is accumulated because the frequency changes with each sample; computing it as
        // hz * t would bend the glide. Dropping whole cycles keeps it in the range wave expects.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    return finish(std::move(name), std::move(s), amplitude);
}

AudioClipPtr SoundSynth::noise(std::string name, float seconds, float lowpassHz, float highpassHz,
                               Envelope env, float amplitude, unsigned seed) {
    const std::size_t n = framesFor(seconds);
    std::vector<float> s(n);
    if (!audible()) return finish(std::move(name), std::move(s), amplitude);
    Noise rng(seed);
    const float lp = onePoleCoefficient(lowpassHz);
    // Zero here means no high-pass. onePoleCoefficient would return 1 for it, slow would then
    // equal low, and the output would be silence.
    const float hp = highpassHz > 0.0f ? onePoleCoefficient(highpassHz) : 0.0f;
    float low = 0.0f, slow = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        low += lp * (rng.next() - low);
        float v = low;
        if (hp > 0.0f) {
            // The high-pass is what remains after subtracting a slower average of the low-passed
            // noise.
            slow += hp * (low - slow);
            v = low - slow;
        }
        s[i] = v * env.at(static_cast<float>(i) / kRate, seconds);
    }
    return finish(std::move(name), std::move(s), amplitude);
}

AudioClipPtr SoundSynth::engineLoop(std::string name, float firingHz, float seconds, float amplitude,
                                    unsigned seed) {
    // At least one frame, since the length is a divisor below.
    const std::size_t n = std::max<std::size_t>(framesFor(seconds), 1);
    if (!audible()) return finish(std::move(name), std::vector<float>(n), amplitude);
    const float len = static_cast<float>(n) / kRate;
    // Whole numbers of cycles over the clip, so the end meets the start.
    const float cycles = std::max(1.0f, std::round(firingHz * len));
    // The pitch moves slightly to fit: 45.3 Hz over 0.5 s is 22.65 cycles, rounded to 23, which
    // plays at 46 Hz.
    const float hz = cycles / len;
    const float throbCycles = std::max(1.0f, std::round(len * 6.0f));

    // Periodic rumble: filter the noise around the loop twice, so its state at the end equals its start.
    std::vector<float> rumble(n);
    Noise rng(seed);
    for (float& v : rumble) v = rng.next();
    const float lp = onePoleCoefficient(hz * 2.0f);
    float state = 0.0f;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            state += lp * (rumble[i] - state);
            // The first pass only warms up the filter state. It must leave the raw noise in place,
            // because the second pass has to filter the same input again.
            if (pass == 1) rumble[i] = state;
        }
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Divided by n, not n - 1: the last sample lies one step before the end, so the first
        // sample of the next round follows it evenly.
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // Band-limited saw (harmonics 1..6 at 1/k): a buzzy body without the saw's sharp reset.
        float body = 0.0f;
        for (int k = 1; k <= 6; ++k)
            body += std::sin(kTwoPi * std::fmod(u * cycles * static_cast<float>(k), 1.0f)) /
                    static_cast<float>(k);
        const float throb = 0.85f + 0.15f * std::sin(kTwoPi * u * throbCycles);
        s[i] = body * throb + 1.5f * rumble[i];
    }
    return finish(std::move(name), std::move(s), amplitude);
}

AudioClipPtr SoundSynth::chord(std::string name, std::initializer_list<float> hz, float seconds, Envelope env,
                               Waveform w, float amplitude) {
    const std::size_t n = framesFor(seconds);
    std::vector<float> s(n, 0.0f);
    if (!audible()) return finish(std::move(name), std::move(s), amplitude);
    for (float f : hz) {
        double phase = 0.0;
        const double step = std::max(1.0f, f) / kRate;
        for (std::size_t i = 0; i < n; ++i) {
            s[i] += wave(w, static_cast<float>(phase));
            phase += step;
            phase -= std::floor(phase);
        }
    }
    // The notes share one envelope, so it is applied once to their sum.
    for (std::size_t i = 0; i < n; ++i) s[i] *= env.at(static_cast<float>(i) / kRate, seconds);
    return finish(std::move(name), std::move(s), amplitude);
}

AudioClipPtr SoundSynth::mix(std::string name, std::initializer_list<AudioClipPtr> clips,
                             std::initializer_list<float> gains, float amplitude) {
    std::size_t n = 0;
    for (const auto& c : clips)
        if (c) n = std::max(n, c->frames());
    std::vector<float> s(n, 0.0f);
    if (!audible()) return finish(std::move(name), std::move(s), amplitude);
    auto g = gains.begin();
    for (const auto& c : clips) {
        // A gain is consumed even for a null clip, so later gains stay paired: with clips {a,
        // null, b} and gains {1, 0.5, 0.2}, b gets 0.2.
        const float gain = g != gains.end() ? *g++ : 1.0f;
        if (!c) continue;
        for (std::size_t i = 0; i < c->frames(); ++i) s[i] += gain * c->samples[i];
    }
    return finish(std::move(name), std::move(s), amplitude);
}

AudioClipPtr SoundSynth::sequence(std::string name, std::initializer_list<AudioClipPtr> clips) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Null clips are skipped and add no gap.
    for (const auto& c : clips)
        if (c) clip->samples.insert(clip->samples.end(), c->samples.begin(), c->samples.end());
    return clip;
}

}  // namespace engine
