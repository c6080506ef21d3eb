#include "game/content/presentation.h"

#include <atomic>

namespace game::content {

namespace {
// Read on the threads that make the content too.
std::atomic<bool> drawn{true};
std::atomic<bool> heard{true};
}  // namespace

void setPresentation(const Presentation& p) {
    drawn = p.drawn;
    heard = p.heard;
}

Presentation presentation() {
    return {drawn.load(), heard.load()};
}

}  // namespace game::content
