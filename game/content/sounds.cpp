#include "game/content/sounds.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/background.h"
#include "game/content/clip_cache.h"
#include "game/content/presentation.h"
#include "lanesplit/version.h"

namespace game::sounds {

namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::sampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

std::size_t framesOf(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}
Buffer silence(float seconds) {
    return Buffer(framesOf(seconds), 0.0f);
}
float timeAt(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// xorshift32: the same noise on every platform and every run.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;  // -1..1
    }
    float unit() { return 0.5f * (next() + 1.0f); }  // 0..1
};

Buffer whiteNoise(std::size_t n, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b(n);
    for (float& v : b) v = rng.next();
    return b;
}

struct OnePoleLowpass {
    float a, z = 0.0f;
    explicit OnePoleLowpass(float hz) : a(1.0f - std::exp(-kTwoPi * hz / kRate)) {}
    float operator()(float x) { return z += a * (x - z); }
};

// Band-pass biquad with 0 dB peak gain.
struct BandPass {
    float b0, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float hz, float q) {
        const float w0 = kTwoPi * hz / kRate;
        const float alpha = std::sin(w0) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0f * std::cos(w0) / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Filters a buffer in place.
template <class Filter>
Buffer filtered(Buffer b, Filter f) {
    for (float& v : b) v = f(v);
    return b;
}

// Filters a loop: one pass to settle the filter on the loop's own tail, then the pass that is kept.
// The output at the first sample then follows on from the last one, so the loop has no seam.
template <class Filter>
Buffer loopFiltered(const Buffer& b, Filter f) {
    for (float v : b) f(v);
    Buffer out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) out[i] = f(b[i]);
    return out;
}

void addInto(Buffer& dst, const Buffer& src, float gain, std::size_t offset = 0) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += gain * src[i];
}

// Raised-cosine fades: the first and last samples are exactly zero, so a one-shot never clicks.
void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    const auto in = std::min(b.size(), static_cast<std::size_t>(inSeconds * kRate) + 1);
    const auto out = std::min(b.size(), static_cast<std::size_t>(outSeconds * kRate) + 1);
    for (std::size_t i = 0; i < in; ++i)
        b[i] *= 0.5f -
                0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(in));
    for (std::size_t i = 0; i < out; ++i) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) /
                                               static_cast<float>(out));
        b[b.size() - 1 - i] *= g;
    }
}

void removeMean(Buffer& b) {
    double sum = 0.0;
    for (float v : b) sum += v;
    const auto mean = static_cast<float>(sum / static_cast<double>(std::max<std::size_t>(1, b.size())));
    for (float& v : b) v -= mean;
}

// Loudness as heard: the RMS of the loudest 100 ms of the sound (short effects and loops alike).
float loudness(const Buffer& b) {
    const auto window = static_cast<std::size_t>(0.1f * kRate);
    if (b.empty()) return 0.0f;
    const std::size_t w = std::min(window, b.size());
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        if (i >= w) sum -= static_cast<double>(b[i - w]) * b[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(w)));
}

// Every sound is brought to the same loudness, then set `levelDb` from it (mixing levels are decisions,
// not accidents of synthesis); peaks stay under full scale.
constexpr float kReferenceLoudness = 0.18f;  // about -15 dBFS RMS
engine::AudioClipPtr clip(std::string name, Buffer b, float levelDb) {
    const float now = loudness(b);
    float top = 0.0f;
    for (float v : b) top = std::max(top, std::abs(v));
    if (now > 1e-9f) {
        float gain = kReferenceLoudness * std::pow(10.0f, levelDb / 20.0f) / now;
        gain = std::min(gain, 0.95f / top);
        for (float& v : b) v *= gain;
    }
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->samples = std::move(b);
    return c;
}

// A tone whose frequency follows `hz(t)`, with a continuous phase (no click where the pitch changes),
// `harmonics` giving the gain of partials 1, 2, 3...
template <class Hz>
Buffer voiced(float seconds, Hz hz, std::initializer_list<float> harmonics, float phase0 = 0.0f) {
    Buffer b = silence(seconds);
    double phase = phase0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float v = 0.0f;
        int k = 1;
        for (float g : harmonics)
            v += g * std::sin(kTwoPi * static_cast<float>(k++) * static_cast<float>(phase));
        b[i] = v;
        phase += hz(timeAt(i)) / kRate;
        phase -= std::floor(phase);
    }
    return b;
}

float decay(float t, float tau) {
    return std::exp(-t / tau);
}

// ---------------------------------------------------------------- one-shots

Buffer makeClick(float len) {
    // A soft "pop": a quick downward glide and a tiny noise transient.
    Buffer body = voiced(len, [](float t) { return 800.0f + 700.0f * decay(t, 0.008f); }, {1.0f, 0.2f});
    Buffer tick = filtered(whiteNoise(body.size(), 11), BandPass(3500.0f, 1.2f));
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        b[i] = body[i] * decay(t, 0.011f) + 0.6f * tick[i] * decay(t, 0.0015f);
    }
    fadeEdges(b, 0.0008f, 0.01f);
    return b;
}

Buffer makeCoin(float len) {
    // Two notes a fourth apart (B5 then E6), bell-bright, the second ringing out.
    const float split = 0.075f;
    Buffer tone =
        voiced(len, [&](float t) { return t < split ? 987.77f : 1318.51f; }, {1.0f, 0.3f, 0.12f, 0.05f});
    Buffer sparkle = voiced(len, [](float) { return 2637.02f; }, {1.0f});
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const float g = t < split ? 0.8f : decay(t - split, 0.16f);
        const float s = t < split ? 0.0f : 0.18f * decay(t - split, 0.05f);
        b[i] = g * tone[i] + s * sparkle[i];
    }
    fadeEdges(b, 0.002f, 0.03f);
    return b;
}

Buffer makePowerUp(float len) {
    // C5 E5 G5 C6, the last one held with a vibrato, over a soft rising sweep.
    const float step = 0.065f;
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    auto noteHz = [&](float t) {
        const int k = std::min(3, static_cast<int>(t / step));
        const float vib = k == 3 ? 1.0f + 0.012f * std::sin(kTwoPi * 6.0f * (t - 3 * step)) : 1.0f;
        return notes[k] * vib;
    };
    Buffer arp = voiced(len, noteHz, {1.0f, 0.0f, 0.11f, 0.0f, 0.04f});  // triangle-like
    Buffer sweep = voiced(
        len, [&](float t) { return 300.0f * std::pow(4.0f, std::min(1.0f, t / (4 * step))); }, {1.0f, 0.25f});
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const int k = std::min(3, static_cast<int>(t / step));
        const float sinceNote = t - static_cast<float>(k) * step;
        const float accent = k < 3 ? 0.75f + 0.25f * decay(sinceNote, 0.03f) : decay(sinceNote, 0.2f);
        b[i] = accent * arp[i] + 0.22f * sweep[i] * decay(t, 0.15f);
    }
    fadeEdges(b, 0.0015f, 0.04f);
    return b;
}

Buffer makeCrash(float len) {
    Buffer b = silence(len);
    Rng rng(23);
    // Thump: a falling low sine.
    Buffer thump = voiced(0.5f, [](float t) { return 38.0f + 72.0f * decay(t, 0.08f); }, {1.0f, 0.3f});
    for (std::size_t i = 0; i < thump.size(); ++i) thump[i] *= decay(timeAt(i), 0.17f);
    addInto(b, thump, 0.9f);
    // Crunch: bright noise that dies fast over darker noise that lingers.
    Buffer bright = filtered(whiteNoise(b.size(), 5), OnePoleLowpass(2800.0f));
    Buffer dark = filtered(filtered(whiteNoise(b.size(), 6), OnePoleLowpass(500.0f)), OnePoleLowpass(700.0f));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        b[i] += 0.75f * bright[i] * decay(t, 0.09f) + 2.2f * dark[i] * decay(t, 0.35f);
    }
    // Metal: inharmonic partials, then a weaker bounce a little higher.
    auto clang = [&](float at, float pitch, float gain) {
        const float partials[] = {431.0f, 1087.0f, 1523.0f, 2219.0f, 3141.0f};
        const float amps[] = {1.0f, 0.7f, 0.55f, 0.4f, 0.3f};
        const float taus[] = {0.5f, 0.35f, 0.3f, 0.22f, 0.15f};
        Buffer c = silence(len - at);
        for (int p = 0; p < 5; ++p) {
            const float phase = rng.unit();
            for (std::size_t i = 0; i < c.size(); ++i) {
                const float t = timeAt(i);
                c[i] += amps[p] * decay(t, taus[p]) * std::sin(kTwoPi * (partials[p] * pitch * t + phase));
            }
        }
        fadeEdges(c, 0.001f, 0.001f);
        addInto(b, c, gain, static_cast<std::size_t>(at * kRate));
    };
    clang(0.008f, 1.0f, 0.32f);
    clang(0.3f, 1.13f, 0.16f);
    // Debris: sparse ticks, thinning out, through a ringing band-pass.
    Buffer ticks = silence(len);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (rng.unit() < 0.004f * decay(timeAt(i), 0.35f)) ticks[i] = rng.next();
    addInto(b, filtered(ticks, BandPass(3200.0f, 3.0f)), 2.5f);
    fadeEdges(b, 0.002f, 0.12f);
    return b;
}

Buffer makeBrake(float len) {
    // A wobbling squeal over band-passed hiss; short, because it is restarted every braking frame.
    Rng rng(41);
    Buffer jitter =
        filtered(filtered(whiteNoise(silence(len).size(), 42), OnePoleLowpass(18.0f)), OnePoleLowpass(18.0f));
    Buffer squeal = voiced(
        len,
        [&](float t) {
            const float j = jitter[std::min(static_cast<std::size_t>(t * kRate), jitter.size() - 1)];
            return 2350.0f + 40.0f * std::sin(kTwoPi * 7.0f * t) + 900.0f * j;
        },
        {1.0f, 0.28f, 0.08f}, rng.unit());
    Buffer hiss = filtered(whiteNoise(squeal.size(), 43), BandPass(2800.0f, 4.0f));
    Buffer low = filtered(whiteNoise(squeal.size(), 44), BandPass(1400.0f, 2.0f));
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const float rough = 1.0f + 0.2f * std::sin(kTwoPi * 23.0f * t);
        b[i] = 0.5f * rough * squeal[i] + 1.6f * hiss[i] + 0.8f * low[i];
    }
    fadeEdges(b, 0.012f, 0.09f);
    return b;
}

// The bolt leaving the muzzle: a bright falling chirp over a short burst of hiss.
Buffer makeShot(float len) {
    Buffer zap = voiced(len, [](float t) { return 1900.0f * decay(t, 0.05f) + 320.0f; }, {1.0f, 0.4f, 0.15f});
    Buffer hiss = filtered(whiteNoise(zap.size(), 61), BandPass(3200.0f, 1.5f));
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        b[i] = (0.8f * zap[i] + 1.2f * hiss[i] * decay(t, 0.025f)) * decay(t, 0.07f);
    }
    removeMean(b);
    fadeEdges(b, 0.002f, 0.04f);
    return b;
}

// A trigger pulled with nothing to fire: two dry mechanical ticks.
Buffer makeEmptyClick(float len) {
    Buffer b = silence(len);
    Buffer tick = filtered(whiteNoise(b.size(), 71), BandPass(2100.0f, 3.0f));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const float first = decay(t, 0.006f);
        const float second = t > 0.055f ? 0.7f * decay(t - 0.055f, 0.006f) : 0.0f;
        b[i] = tick[i] * (first + second);
    }
    removeMean(b);
    fadeEdges(b, 0.001f, 0.02f);
    return b;
}

Buffer makeSliderTick(float len) {
    Buffer hi = voiced(len, [](float) { return 1750.0f; }, {1.0f});
    Buffer lo = voiced(len, [](float) { return 900.0f; }, {1.0f});
    Buffer n = filtered(whiteNoise(hi.size(), 61), OnePoleLowpass(5000.0f));
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        b[i] = hi[i] * decay(t, 0.004f) + 0.5f * lo[i] * decay(t, 0.008f) + 0.4f * n[i] * decay(t, 0.0008f);
    }
    fadeEdges(b, 0.0005f, 0.006f);
    return b;
}

// ---------------------------------------------------------------- loops
// Every modulation and pitch below completes a whole number of cycles over the loop's length.

Buffer makeBoostLoop(float len) {
    // All rates are multiples of 0.5 Hz: the length is a whole number of their periods.
    const Buffer white = whiteNoise(silence(len).size(), 71);
    Buffer roar = loopFiltered(white, BandPass(700.0f, 0.6f));
    Buffer hiss = loopFiltered(white, BandPass(2600.0f, 1.2f));
    // Turbine whine with a 5 Hz vibrato; 880 Hz x 2 s is a whole number of cycles, so is the vibrato.
    Buffer whine =
        voiced(len, [](float t) { return 880.0f + 6.0f * std::sin(kTwoPi * 5.0f * t); }, {1.0f, 0.0f, 0.2f});
    Buffer rev = voiced(len, [](float) { return 92.0f; }, {1.0f, 0.8f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f});
    Buffer b = silence(len);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const float flutter = 1.0f + 0.15f * std::sin(kTwoPi * 4.0f * t);
        b[i] = flutter * (1.6f * roar[i] + 0.8f * hiss[i]) + 0.08f * whine[i] + 0.25f * rev[i];
    }
    b = loopFiltered(b, OnePoleLowpass(6000.0f));
    removeMean(b);
    return b;
}

Buffer makeAmbienceLoop(float len) {
    // All rates are multiples of 0.25 Hz: the length is a whole number of their periods.
    const std::size_t n = silence(len).size();
    Rng rng(81);
    // Cruising engine: firing at 46 Hz, harmonics with fixed random phases, a little combustion
    // roughness and a slow throb, darkened by the bike's body.
    const Buffer rough = loopFiltered(whiteNoise(n, 82), OnePoleLowpass(30.0f));
    Buffer engine(n, 0.0f);
    for (int k = 1; k <= 10; ++k) {
        const float gain = 1.0f / std::pow(static_cast<float>(k), 0.9f);
        const float phase = rng.unit();
        for (std::size_t i = 0; i < n; ++i)
            engine[i] += gain * std::sin(kTwoPi * (46.0f * static_cast<float>(k) * timeAt(i) + phase));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float throb = 1.0f + 0.12f * std::sin(kTwoPi * 0.5f * timeAt(i));
        engine[i] *= throb * (1.0f + 2.5f * rough[i]);
    }
    engine = loopFiltered(engine, OnePoleLowpass(900.0f));
    // Road rumble and tyre hiss, the hiss swelling slowly like passing wind.
    const Buffer white = whiteNoise(n, 83);
    const Buffer rumble = loopFiltered(loopFiltered(white, OnePoleLowpass(180.0f)), OnePoleLowpass(180.0f));
    const Buffer hiss = loopFiltered(white, BandPass(1200.0f, 0.7f));
    Buffer b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float wind = 0.7f + 0.3f * std::sin(kTwoPi * 0.25f * timeAt(i));
        b[i] = 0.16f * engine[i] + 6.0f * rumble[i] + 0.35f * wind * hiss[i];
    }
    removeMean(b);
    return b;
}

}  // namespace

namespace {

// Each clip of the set: its length (every maker fills exactly that many samples, so a stand-in can
// have the same length without the synthesis), its maker and its level relative to one common
// loudness: the crash stands out, the engine bed and the nitrous roar sit under the effects, feedback
// ticks stay small.
struct Recipe {
    engine::AudioClipPtr SoundSet::*slot;
    const char* name;
    float seconds;
    Buffer (*make)(float);
    float levelDb;
};
constexpr Recipe kRecipes[] = {
    {&SoundSet::click, "click", 0.05f, makeClick, -8.0f},
    {&SoundSet::crash, "crash", 1.4f, makeCrash, 0.0f},
    {&SoundSet::brake, "brake", 0.35f, makeBrake, -9.0f},
    {&SoundSet::coin, "coin", 0.5f, makeCoin, -10.0f},
    {&SoundSet::powerUp, "powerUp", 0.6f, makePowerUp, -5.0f},
    {&SoundSet::sliderTick, "sliderTick", 0.035f, makeSliderTick, -10.0f},
    {&SoundSet::shot, "shot", 0.2f, makeShot, -6.0f},
    {&SoundSet::emptyClick, "emptyClick", 0.12f, makeEmptyClick, -10.0f},
    {&SoundSet::boostLoop, "boostLoop", 2.0f, makeBoostLoop, -6.0f},
    {&SoundSet::ambienceLoop, "ambienceLoop", 4.0f, makeAmbienceLoop, -3.0f},
};
constexpr std::size_t kBoostLoop = 8, kAmbienceLoop = 9;

Buffer made(const Recipe& r) {
    return r.make(r.seconds);
}

// Three background threads make the set while the scene builds (each loop on its own, the one-shots
// on the third): the synthesis is pure arithmetic on each clip's own generator, so the samples are the
// same wherever it runs.
SoundSet makeSet() {
    auto boostLoop = std::async(engine::kBackgroundLaunch, made, kRecipes[kBoostLoop]);
    auto ambienceLoop = std::async(engine::kBackgroundLaunch, made, kRecipes[kAmbienceLoop]);
    SoundSet out;
    for (std::size_t i = 0; i < std::size(kRecipes); ++i) {
        const Recipe& r = kRecipes[i];
        Buffer b = i == kBoostLoop ? boostLoop.get() : i == kAmbienceLoop ? ambienceLoop.get() : made(r);
        out.*r.slot = clip(r.name, std::move(b), r.levelDb);
    }
#ifdef __GLIBC__
    // The synthesis scratch freed on the helper threads stays in their malloc arenas: hand it back.
    malloc_trim(0);
#endif
    return out;
}

// A run nobody hears: every clip silent, with its name and length (sources stay busy for as long as
// they would with sound, so which one is free, and so what the game does, is unchanged).
SoundSet silentSet() {
    SoundSet out;
    for (const Recipe& r : kRecipes) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = r.name;
        c->samples = silence(r.seconds);
        out.*r.slot = std::move(c);
    }
    return out;
}

// Bump when any recipe (or what it calls) sounds different: a kept set of another version is made
// again. The release is part of the key too, so a new release never plays an older one's set.
constexpr int kContentVersion = 1;

std::filesystem::path& keptFile() {
    static std::filesystem::path file;
    return file;
}

std::string keptKey() {
    return "sounds " + std::to_string(kContentVersion) + " release " +
           std::string(lanesplit::kReleaseVersion);
}

// The set as kept from an earlier start when there is one of this version, else made (and kept).
SoundSet readOrMakeSet() {
    const std::filesystem::path file = keptFile();
    if (file.empty()) return makeSet();
    std::vector<content::ExpectedClip> expected;
    for (const Recipe& r : kRecipes) expected.push_back({r.name, framesOf(r.seconds)});
    const std::vector<engine::AudioClipPtr> kept = content::readClipCache(file, keptKey(), expected);
    SoundSet out;
    if (kept.size() == std::size(kRecipes)) {
        for (std::size_t i = 0; i < kept.size(); ++i) out.*kRecipes[i].slot = kept[i];
        return out;
    }
    out = makeSet();
    std::vector<engine::AudioClipPtr> made;
    for (const Recipe& r : kRecipes) made.push_back(out.*r.slot);
    content::writeClipCache(file, keptKey(), made);
    return out;
}

const std::shared_future<SoundSet>& pending() {
    static const std::shared_future<SoundSet> set =
        content::presentation().heard ? std::async(engine::kBackgroundLaunch, readOrMakeSet).share()
                                      : std::async(std::launch::deferred, silentSet).share();
    return set;
}

}  // namespace

void prepare() {
    (void)pending();
}

void keepIn(const std::filesystem::path& folder) {
    keptFile() = folder.empty() ? std::filesystem::path() : folder / "sounds.bin";
}

const SoundSet& shared() {
    return pending().get();
}

SoundSet silent() {
    return silentSet();
}

}  // namespace game::sounds
