#pragma once
// Frame times and draw calls of a run, for the F3 overlay and --stats. Each frame adds its length (the
// time from one frame's start to the next) and the renderer's draw-call count of that frame. The overlay
// reads the recent window; --stats reads the whole run.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    explicit FrameStats(size_t recentFrames = 240) : recentCapacity_(recentFrames) {}

    void add(double frameSeconds, int drawCalls);

    // Over the recent window: frames a second, the mean frame time and the 1 % slowest frame (the
    // frame time that 99 % of the recent frames stay at or under), in milliseconds.
    double fps() const;
    double meanFrameMs() const;
    double slowestPercentMs() const;
    int lastDrawCalls() const { return lastDrawCalls_; }

    // Over the whole run: the p-th percentile (0..100, nearest rank) of the frame times in ms.
    double percentileMs(double p) const;
    size_t frames() const { return all_.size(); }
    double meanDrawCalls() const;
    int maxDrawCalls() const { return maxDrawCalls_; }

    // "fps 60.0  frame 16.7 ms  1% slowest 18.2 ms  draw calls 31"
    std::string overlayText() const;
    // The --stats lines: frame-time percentiles and draw-call figures of the whole run.
    std::string summary() const;

private:
    size_t recentCapacity_;
    std::deque<double> recent_;
    double recentSum_ = 0.0;
    std::vector<float> all_;
    long long drawCallSum_ = 0;
    int lastDrawCalls_ = 0, maxDrawCalls_ = 0;
};

// The p-th percentile (nearest rank) of `values`; 0 for none.
double percentile(std::vector<double> values, double p);

}  // namespace engine
