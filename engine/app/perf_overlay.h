#pragma once
// The performance overlay (F3 in the window): one line of frames a second, frame time, the 1 % slowest
// frame and the last frame's draw calls in the top-left corner. While it shows, the app keeps its band
// covered on the screen (Screen::keepTopBand), so that layouts anchored to the top edge move below it
// and it covers no readout or control.
#include <glm/glm.hpp>

#include "engine/app/frame_stats.h"

namespace engine {

class Overlay2D;

class PerfOverlay {
public:
    static constexpr float kTextHeight = 18.0f;
    static constexpr float kPad = 6.0f;

    bool shown = false;
    void toggle() { shown = !shown; }
    // The band the line covers along the top edge, in pixels: wide enough for any line it prints, so the
    // layouts below it stay put while the figures change.
    static glm::vec2 bandSize();
    // Queues the line for this frame's overlay pass (nothing while hidden).
    void draw(Overlay2D& overlay, glm::ivec2 screen, const FrameStats& stats) const;
};

}  // namespace engine
