#pragma once
// Procedural sound effects: tones, sweeps, filtered noise, engine loops and chords, built at start-up.
// Every function is deterministic (noise from its own seeded generator) and peaks at `amplitude`.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay to the sustain level, hold, release at the end of the clip (seconds; clamped to fit).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    static Envelope pluck() { return {0.002f, 0.12f, 0.0f, 0.02f}; }
    static Envelope flat() { return {0.005f, 0.0f, 1.0f, 0.005f}; }
    float at(float t, float duration) const;  // gain 0..1 at time t of a clip of that duration
};

struct SoundSynth {
    // A process nobody hears (headless runs) makes its clips silent: the same names and lengths,
    // without the synthesis. Set once, before the first clip is made; the default is audible.
    static void setAudible(bool audible);
    static bool audible();

    static AudioClipPtr tone(std::string name, float hz, float seconds, Envelope env = {},
                             Waveform wave = Waveform::Sine, float amplitude = 0.5f);
    // Exponential glide from one frequency to another (a rising pick-up, a falling crash).
    static AudioClipPtr sweep(std::string name, float fromHz, float toHz, float seconds, Envelope env = {},
                              Waveform wave = Waveform::Sine, float amplitude = 0.5f);
    // White noise through a one-pole low-pass (and an optional high-pass; 0 turns it off).
    static AudioClipPtr noise(std::string name, float seconds, float lowpassHz, float highpassHz = 0.0f,
                              Envelope env = {}, float amplitude = 0.5f, unsigned seed = 1);
    // A seamless loop of an engine at `firingHz`: harmonics, a throb and rumble. Loops without a click
    // because the waveform and the filtered noise are both periodic over the clip.
    static AudioClipPtr engineLoop(std::string name, float firingHz, float seconds = 1.0f,
                                   float amplitude = 0.4f, unsigned seed = 7);
    static AudioClipPtr chord(std::string name, std::initializer_list<float> hz, float seconds,
                              Envelope env = {}, Waveform wave = Waveform::Sine, float amplitude = 0.5f);

    // Sums clips (each scaled by its gain, missing gains 1) and peaks the result at `amplitude`.
    static AudioClipPtr mix(std::string name, std::initializer_list<AudioClipPtr> clips,
                            std::initializer_list<float> gains = {}, float amplitude = 0.6f);
    // Plays clips one after another.
    static AudioClipPtr sequence(std::string name, std::initializer_list<AudioClipPtr> clips);
};

}  // namespace engine
