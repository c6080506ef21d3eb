/*
 * Keeps frame times twice: in a bounded window with a running sum, which gives the overlay its
 * figures, and in a list that grows by one float a frame for the whole run. add() feeds both, and
 * the getters work out their results when asked. Percentile queries copy the values they look at,
 * so summary() copies the whole run four times.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    p = std::clamp(p, 0.0, 100.0);
    // Nearest rank: the smallest value with at least p % of the values at or under it.
    const auto n = static_cast<double>(values.size());
    // For 240 values and p = 99, 0.99 * 240 = 237.6 rounds up to rank 238, leaving two values
    // above it. The floor of 1 makes p = 0 return the smallest value.
    const size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * n)));
    // A partial sort is enough, since only the element at this rank has to be in its sorted place.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
    return values[rank - 1];
}

void FrameStats::add(double frameSeconds, int drawCalls) {
    recent_.push_back(frameSeconds);
    recentSum_ += frameSeconds;
    if (recent_.size() > recentCapacity_) {
        // Taking the evicted time out keeps the sum equal to the window's total, so fps() and
        // meanFrameMs() need no loop.
        recentSum_ -= recent_.front();
        recent_.pop_front();
    }
    all_.push_back(static_cast<float>(frameSeconds));
    drawCallSum_ += drawCalls;
    lastDrawCalls_ = drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

double FrameStats::fps() const {
    return recentSum_ > 0.0 ? static_cast<double>(recent_.size()) / recentSum_ : 0.0;
}

double FrameStats::meanFrameMs() const {
    return recent_.empty() ? 0.0 : recentSum_ / static_cast<double>(recent_.size()) * 1000.0;
}

double FrameStats::slowestPercentMs() const {
    return percentile({recent_.begin(), recent_.end()}, 99.0) * 1000.0;
}

double FrameStats::percentileMs(double p) const {
    return percentile({all_.begin(), all_.end()}, p) * 1000.0;
}

double FrameStats::meanDrawCalls() const {
    return all_.empty() ? 0.0 : static_cast<double>(drawCallSum_) / static_cast<double>(all_.size());
}

std::string FrameStats::overlayText() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "fps %.1f  frame %.1f ms  1%% slowest %.1f ms  draw calls %d", fps(),
                  meanFrameMs(), slowestPercentMs(), lastDrawCalls_);
    return buf;
}

std::string FrameStats::summary() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "frames %zu, frame time ms: p50 %.2f, p90 %.2f, p99 %.2f, max %.2f\n"
                  "draw calls per frame: mean %.1f, max %d",
                  frames(), percentileMs(50), percentileMs(90), percentileMs(99), percentileMs(100),
                  meanDrawCalls(), maxDrawCalls_);
    return buf;
}

}  // namespace engine
