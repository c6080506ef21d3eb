/*
 * Works out ad rectangles from the screen size alone, with no stored state. Both rectangle
 * functions take their factor from adScale(), so banner and close button grow together.
 */
#include "engine/ads/ad_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

float adScale(glm::vec2 screen) {
    const float shortSide = std::min(screen.x, screen.y);
    // A 1280 x 720 screen gives 720 / 480 = 1.5, while a 320-pixel short side stays at 1.
    return std::max(1.0f, shortSide / 480.0f);
}

AdRect bannerRect(AdPosition position, AdSize size, glm::vec2 screen) {
    const float s = adScale(screen);
    // Never wider or taller than the screen itself.
    const glm::vec2 px = glm::min(glm::vec2(size.width, size.height) * s, screen);
    float x = 0.0f;
    // The origin is at the bottom, so BottomRight has to reset y to 0.
    float y = screen.y - px.y;  // top row
    switch (position) {
        case AdPosition::TopCenter:
            // Rounds down to a whole pixel.
            x = std::floor((screen.x - px.x) * 0.5f);
            break;
        case AdPosition::TopRight:
            x = screen.x - px.x;
            break;
        case AdPosition::BottomRight:
            x = screen.x - px.x;
            y = 0.0f;
            break;
    }
    return {{x, y}, {x + px.x, y + px.y}};
}

AdRect interstitialCloseRect(glm::vec2 screen) {
    const float s = adScale(screen);
    const glm::vec2 px(std::max(110.0f, 110.0f * s), std::max(44.0f, 44.0f * s));
    const float margin = 12.0f * s;
    const glm::vec2 max(screen.x - margin, screen.y - margin);
    return {max - px, max};
}

}  // namespace engine
