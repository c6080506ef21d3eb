#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void Screen::setResolution(int width, int height, bool fullScreen) {
    pendingResolution_ = Resolution{std::max(width, 1), std::max(height, 1), fullScreen};
}

void Screen::setFullScreen(bool on) {
    Resolution r = pendingResolution_.value_or(Resolution{width_, height_, on});
    r.fullScreen = on;
    pendingResolution_ = r;
}

void Screen::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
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
