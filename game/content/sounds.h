#pragma once
// The game's synthesised sound effects, made once per process (no binary assets).
// One-shots start and end at silence (short attack and release: no clicks); loops are periodic over
// their length, so they repeat without a seam.
#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace game::sounds {

struct SoundSet {
    engine::AudioClipPtr click;         // button press: a short soft tick
    engine::AudioClipPtr crash;         // thump, crunch, metal clangs and debris
    engine::AudioClipPtr brake;         // tyre screech, short, replayed every braking frame
    engine::AudioClipPtr coin;          // two-note chime
    engine::AudioClipPtr powerUp;       // rising arpeggio with a shimmer
    engine::AudioClipPtr sliderTick;    // wooden tick of the slider
    engine::AudioClipPtr boostLoop;     // nitrous: jet roar and a high whine (loop)
    engine::AudioClipPtr ambienceLoop;  // cruising engine and road rumble (loop)
    engine::AudioClipPtr shot;          // the bike's bolt leaving the muzzle
    engine::AudioClipPtr emptyClick;    // the trigger pulled with no ammunition
};

// Starts making the set in the background (a scene calls it first thing, so the synthesis runs while
// the rest of the scene builds); shared() waits for it. In a run nobody hears (see presentation.h)
// the shared set is silent().
void prepare();
// A folder to keep the made set in between starts (content/clip_cache.h): read from there when it
// holds this version's set, else made and written there. Set before prepare(); unset, nothing is kept.
void keepIn(const std::filesystem::path& folder);
const SoundSet& shared();
// The set with every clip silent: the same names and lengths, nothing synthesised.
SoundSet silent();

}  // namespace game::sounds
