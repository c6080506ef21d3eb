#pragma once
// The performance overlay (F3 in the window): one line of frames a second, frame time, the 1 % slowest
// frame and the last frame's draw calls in the top-left corner, over everything else.
#include <glm/glm.hpp>

#include "engine/app/frame_stats.h"

namespace engine {

class Overlay2D;

class PerfOverlay {
public:
    static constexpr float kTextHeight = 18.0f;

    bool shown = false;
    void toggle() { shown = !shown; }
    // Queues the line for this frame's overlay pass (nothing while hidden).
    void draw(Overlay2D& overlay, glm::ivec2 screen, const FrameStats& stats) const;
};

}  // namespace engine
