#pragma once
// A sound: mono float PCM at 44100 Hz, made at start-up by SoundSynth (no binary assets).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int sampleRate = 44100;

    std::string name;
    std::vector<float> samples;  // -1..1

    std::size_t frames() const { return samples.size(); }
    double length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Clips are shared read-only: sources, voices and the audio thread hold the same one.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
