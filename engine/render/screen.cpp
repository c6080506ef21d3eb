/*
 * Queues what the game asks of the display until the backend takes it, and each request is handed
 * over once. Asking for a resolution leaves width_ and height_ alone; here they change only
 * through setSize, which also marks the layout stamp for recomputing.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cstring>

#include "engine/core/world.h"

namespace engine {

void Screen::setResolution(int width, int height, bool fullScreen) {
    pendingResolution_ = Resolution{std::max(width, 1), std::max(height, 1), fullScreen};
}

void Screen::setFullScreen(bool on) {
    // Builds on a request still waiting, so setResolution(800, 600, false) and then
    // setFullScreen(true) leave one request for 800 x 600 full screen.
    Resolution r = pendingResolution_.value_or(Resolution{width_, height_, on});
    r.fullScreen = on;
    pendingResolution_ = r;
}

void Screen::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    stampStale_ = true;
}

std::uint64_t Screen::computeLayoutStamp() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Multiplying after each xor makes order count: the same bands reserved in another order
        // give another stamp.
        h = (h ^ bits) * 1099511628211ull;
    };
    mix(static_cast<float>(width_));
    mix(static_cast<float>(height_));
    for (const TopBand& b : topBands_) {
        mix(b.fromX);
        mix(b.toX);
        mix(b.height);
    }
    if (keptBand_) {
        mix(keptBand_->fromX);
        mix(keptBand_->toX);
        mix(keptBand_->height);
    }
    return h;
}

std::optional<Screen::Resolution> Screen::takeResolutionRequest() {
    auto r = pendingResolution_;
    pendingResolution_.reset();
    return r;
}

std::vector<std::string> Screen::takeCaptureRequests() {
    std::vector<std::string> out;
    out.swap(pendingCaptures_);
    return out;
}

Screen& Screen::of(World& world) {
    if (Screen* s = world.findService<Screen>()) return *s;
    return world.addService(std::make_unique<Screen>());
}

}  // namespace engine
