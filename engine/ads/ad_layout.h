#pragma once
// Where the local ads sit on the screen, in pixels with the origin at the bottom-left (the same space
// as the input pointer). Pure functions, so layout and hit tests work headless.
#include <glm/glm.hpp>

#include "engine/ads/ad_types.h"

namespace engine {

struct AdRect {
    glm::vec2 min{0.0f};  // bottom-left
    glm::vec2 max{0.0f};  // top-right
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Pixels per density-independent pixel: 1 up to a 480-pixel short side, then growing with it, the way
// a phone's density grows with its resolution.
float adScale(glm::vec2 screen);

// A banner of `size` (dp) at its position, scaled for the screen and kept inside it.
AdRect bannerRect(AdPosition position, AdSize size, glm::vec2 screen);

// The close button of a full-screen interstitial: top-right corner, at least 44 pixels tall.
AdRect interstitialCloseRect(glm::vec2 screen);

}  // namespace engine
