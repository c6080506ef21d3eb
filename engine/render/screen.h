#pragma once
#include <cstdint>
// What the game knows about the screen: its size in pixels (set by the app's backend; 1280 x 720
// headless), requested resolution changes, full screen, and screenshot requests. Requests are
// fulfilled by the backend between frames, so the size reads the old value until then.
#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service.h"

namespace engine {

class World;

class Screen : public Service {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool fullScreen() const { return fullScreen_; }
    // The window's size in window coordinates, the units setResolution asks in (on a high-DPI display
    // fewer than the drawable pixels); headless it is the pixel size.
    glm::ivec2 windowSize() const { return windowSize_.value_or(glm::ivec2(width_, height_)); }

    // ---- requests from the game
    struct Resolution {
        int width;
        int height;
        bool fullScreen;
    };
    void setResolution(int width, int height, bool fullScreen);
    void setFullScreen(bool on);
    // Bands along the top edge that something else covers (a banner ad, a notch), in pixels. Set anew
    // every frame by whoever covers them; layouts anchored to the top edge keep clear of them.
    void reserveTop(float fromX, float toX, float height) {
        topBands_.push_back({fromX, toX, height});
        stampStale_ = true;
    }
    // A band the app itself keeps covered until it says otherwise (the performance overlay): unlike
    // reserveTop it outlives the frame. An empty height uncovers it.
    void keepTopBand(float fromX, float toX, float height) {
        keptBand_ = height > 0.0f ? std::optional<TopBand>(TopBand{fromX, toX, height}) : std::nullopt;
        stampStale_ = true;
    }
    // Changes whenever the size or the covered top bands differ from what they were: layouts that
    // depend on nothing else need placing again only then.
    std::uint64_t layoutStamp() const {
        if (stampStale_) {
            stamp_ = computeLayoutStamp();
            stampStale_ = false;
        }
        return stamp_;
    }
    // How far down the top edge is covered over the pixel columns [fromX, toX] (0 when nothing is).
    float topInset(float fromX = -1e9f, float toX = 1e9f) const {
        float inset = 0.0f;
        for (const TopBand& b : topBands_)
            if (b.toX >= fromX && b.fromX <= toX) inset = std::max(inset, b.height);
        if (keptBand_ && keptBand_->toX >= fromX && keptBand_->fromX <= toX)
            inset = std::max(inset, keptBand_->height);
        return inset;
    }

    // How the window loop paces its frames: at most `hz` frames a second (0: the display's refresh rate),
    // and whether a swap waits for the display's refresh. Headless runs ignore both.
    void setFrameCap(int hz) { frameCap_ = std::max(hz, 0); }
    int frameCap() const { return frameCap_; }
    void setVsync(bool on) { vsync_ = on; }
    bool vsync() const { return vsync_; }

    // Keeps the display from dimming or sleeping while the game runs (the window backend applies it).
    void setNeverSleep(bool on) { neverSleep_ = on; }
    bool neverSleep() const { return neverSleep_; }

    // Saves the next drawn frame as a PNG file. The app places relative paths in captureDirectory();
    // without an app they are relative to the working directory.
    void captureScreenshot(std::string path) { pendingCaptures_.push_back(std::move(path)); }
    // Where the app writes relative screenshot names (empty: the working directory).
    const std::filesystem::path& captureDirectory() const { return captureDirectory_; }
    void setCaptureDirectory(std::filesystem::path dir) { captureDirectory_ = std::move(dir); }

    // ---- the backend's side
    void setSize(int width, int height);  // the drawable size now in effect
    void setFullScreenState(bool on) { fullScreen_ = on; }
    void setWindowSize(int width, int height) { windowSize_ = glm::ivec2(width, height); }
    std::optional<Resolution> takeResolutionRequest();
    std::vector<std::string> takeCaptureRequests();
    bool hasCaptureRequests() const { return !pendingCaptures_.empty(); }

    // The world's screen, added on first use when the app did not install it.
    static Screen& of(World& world);

    void beginFrame(World&) override {
        if (!topBands_.empty()) stampStale_ = true;
        topBands_.clear();
    }

private:
    int width_ = 1280;
    int height_ = 720;
    bool fullScreen_ = false;
    bool neverSleep_ = false;
    std::optional<glm::ivec2> windowSize_;
    int frameCap_ = 0;
    bool vsync_ = true;
    struct TopBand {
        float fromX, toX, height;
    };
    std::vector<TopBand> topBands_;
    std::optional<TopBand> keptBand_;
    // The layout stamp, worked out once after a change rather than by every reader.
    std::uint64_t computeLayoutStamp() const;
    mutable std::uint64_t stamp_ = 0;
    mutable bool stampStale_ = true;
    std::optional<Resolution> pendingResolution_;
    std::vector<std::string> pendingCaptures_;
    std::filesystem::path captureDirectory_;
};

}  // namespace engine
