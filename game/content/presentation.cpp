#include "game/content/presentation.h"

#include <atomic>

#include "engine/render/texture.h"

namespace game::content {

namespace {
// Read on the threads that make the content too.
std::atomic<bool> drawn{true};
std::atomic<bool> heard{true};
}  // namespace

void setPresentation(const Presentation& p) {
    drawn = p.drawn;
    engine::Texture::setPainted(p.drawn);  // the engine's own painted helpers (labels, stripes) too
    heard = p.heard;
}

Presentation presentation() {
    return {drawn.load(), heard.load()};
}

}  // namespace game::content
