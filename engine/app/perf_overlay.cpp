/*
 * Draws the one-line figures from FrameStats over a dark band in the top-left corner, sized by
 * bandSize() from a fixed sample line.
 */
#include "engine/app/perf_overlay.h"

#include <string_view>

#include "engine/render/overlay_2d.h"

namespace engine {

namespace {
// The longest line the figures make in practice (three-digit rates and times).
constexpr std::string_view kWidestLine = "fps 000.0  frame 000.0 ms  1% slowest 000.0 ms  draw calls 000";
}  // namespace

// Counts each character as 0.55 of the text height: 62 characters give 613.8 + 12 = 625.8 pixels
// by 30.
glm::vec2 PerfOverlay::bandSize() {
    return {static_cast<float>(kWidestLine.size()) * kTextHeight * 0.55f + 2.0f * kPad,
            kTextHeight + 2.0f * kPad};
}

void PerfOverlay::draw(Overlay2D& overlay, glm::ivec2 screen, const FrameStats& stats) const {
    if (!shown) return;
    const std::string line = stats.overlayText();
    const glm::vec2 band = bandSize();
    // Y grows upward here, so the band starts its own height below screen.y.
    const float top = static_cast<float>(screen.y);
    overlay.fillRect({0.0f, top - band.y, band.x, band.y}, {0.0f, 0.0f, 0.0f, 0.6f});
    overlay.text({kPad, top - kPad}, kTextHeight, {1.0f, 1.0f, 0.6f, 1.0f}, line, TextAnchor::UpperLeft);
}

}  // namespace engine
