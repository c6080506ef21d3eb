#include "game/content/presentation.h"

#include <atomic>

#include "engine/audio/sound_synth.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"

namespace game::content {

namespace {
// Read on the threads that make the content too.
std::atomic<bool> drawn{true};
std::atomic<bool> heard{true};
}  // namespace

void setPresentation(const Presentation& p) {
    drawn = p.drawn;
    engine::Texture::setPainted(p.drawn);           // the engine's own painted helpers (labels, stripes) too
    engine::ParticleSystem::setSimulated(p.drawn);  // only drawn: nothing moves them where nothing draws
    heard = p.heard;
    engine::SoundSynth::setAudible(p.heard);  // the engine's synthesised clips (vehicle hits) too
}

Presentation presentation() {
    return {drawn.load(), heard.load()};
}

}  // namespace game::content
