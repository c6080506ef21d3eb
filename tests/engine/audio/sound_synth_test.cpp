/*
 * Builds every kind of clip in the table twice, once with SoundSynth switched to silent and once
 * audible, and compares the pair. The switch is global to SoundSynth, so its setting at the moment
 * a maker runs decides the result.
 */
#include "engine/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Also true for a clip with no samples, which is why the test checks separately that the length is
// above zero.
bool allSilent(const AudioClip& c) {
    return std::all_of(c.samples.begin(), c.samples.end(), [](float v) { return v == 0.0f; });
}

// A run nobody hears gets every kind of clip with the name and length it would have had, in silence;
// the audible ones still sound (so the switch is not stuck either way).
TEST(SoundSynth, SilentClipsKeepNamesAndLengths) {
    const Envelope knock{0.001f, 0.06f, 0.0f, 0.02f};
    // Functions rather than finished clips, so that building happens under the switch's current
    // setting. For mix and sequence this covers their input clips too. Some capture knock by
    // reference, so it must outlive the loop below.
    const std::vector<std::pair<std::string, std::function<AudioClipPtr()>>> makers = {
        {"tone", [] { return SoundSynth::tone("tone", 440.0f, 0.1f); }},
        {"sweep", [&] { return SoundSynth::sweep("sweep", 180.0f, 70.0f, 0.16f, knock, Waveform::Saw); }},
        {"noise", [&] { return SoundSynth::noise("noise", 0.08f, 6000.0f, 1500.0f, knock, 0.5f, 11); }},
        {"engineLoop", [] { return SoundSynth::engineLoop("engineLoop", 40.0f, 0.25f); }},
        {"chord",
         [] {
             return SoundSynth::chord("chord", {523.0f, 1391.0f}, 0.3f);
         }},
        {"mix",
         [&] {
             return SoundSynth::mix(
                 "mix",
                 {SoundSynth::tone("a", 300.0f, 0.05f), SoundSynth::noise("b", 0.12f, 1200.0f, 0.0f, knock)},
                 {0.8f, 0.5f});
         }},
        {"sequence",
         [] {
             return SoundSynth::sequence(
                 "sequence", {SoundSynth::tone("a", 300.0f, 0.05f), SoundSynth::tone("b", 600.0f, 0.07f)});
         }},
    };
    for (const auto& [name, make] : makers) {
        SoundSynth::setAudible(false);
        const AudioClipPtr quiet = make();
        // Switched back on before any check can leave the test, so a failure doesn't leave later
        // tests in this process silent.
        SoundSynth::setAudible(true);
        const AudioClipPtr heard = make();
        // Fatal, because both pointers are dereferenced below.
        ASSERT_TRUE(quiet && heard) << name;
        EXPECT_EQ(quiet->name, name);
        EXPECT_EQ(quiet->frames(), heard->frames()) << name;
        EXPECT_GT(quiet->frames(), 0u) << name;
        EXPECT_TRUE(allSilent(*quiet)) << name;
        EXPECT_FALSE(allSilent(*heard)) << name;
    }
}

}  // namespace
}  // namespace engine
