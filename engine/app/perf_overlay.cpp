#include "engine/app/perf_overlay.h"

#include "engine/render/overlay_2d.h"

namespace engine {

// Screen y grows upward here, so the strip hangs down from screen.y.
void PerfOverlay::draw(Overlay2D& overlay, glm::ivec2 screen, const FrameStats& stats) const {
    if (!shown) return;
    const std::string line = stats.overlayText();
    const float pad = 6.0f;
    // The width is estimated from the character count, not measured: 40 characters give 40 * 18 *
    // 0.55 + 12 = 408.
    const float width = static_cast<float>(line.size()) * kTextHeight * 0.55f + 2.0f * pad;
    const float top = static_cast<float>(screen.y);
    overlay.fillRect({0.0f, top - kTextHeight - 2.0f * pad, width, kTextHeight + 2.0f * pad},
                     {0.0f, 0.0f, 0.0f, 0.6f});
    overlay.text({pad, top - pad}, kTextHeight, {1.0f, 1.0f, 0.6f, 1.0f}, line, TextAnchor::UpperLeft);
}

}  // namespace engine
