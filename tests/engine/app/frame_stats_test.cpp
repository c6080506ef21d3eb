/*
 * Checks frame timing figures from the bare percentile function up to the line drawn on screen.
 * Frame times go in as seconds with a draw call count and come out in milliseconds. One FrameStats
 * answers for two spans: a recent window whose size is set at construction, and the whole run. The
 * overlay test then draws the same text through Overlay2D and reads back the recorded commands, so
 * no renderer is needed.
 */
#include "engine/app/frame_stats.h"

#include <gtest/gtest.h>

#include "engine/app/perf_overlay.h"
#include "engine/render/overlay_2d.h"

namespace engine {
namespace {

TEST(FrameStats, PercentilesAreNearestRankOverTheValues) {
    const std::vector<double> hundred = [] {
        std::vector<double> v;
        for (int i = 100; i >= 1; --i) v.push_back(i);  // unsorted on purpose
        return v;
    }();
    // The rank is p percent of the count, rounded up: 51 percent of 4 values is 2.04, so the third
    // is taken. Results are existing values, not interpolated ones. An empty list gives 0, and p
    // outside 0 to 100 is held to the smallest or largest value.
    const struct {
        std::vector<double> values;
        double p, expected;
    } cases[] = {
        {{}, 50, 0},           {{7}, 0, 7},           {{7}, 100, 7},          {hundred, 50, 50},
        {hundred, 99, 99},     {hundred, 99.5, 100},  {hundred, 100, 100},    {hundred, 1, 1},
        {{1, 2, 3, 4}, 50, 2}, {{1, 2, 3, 4}, 51, 3}, {{1, 2, 3, 4}, 150, 4}, {{5, 1}, -10, 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(percentile(c.values, c.p), c.expected) << c.p;
}

TEST(FrameStats, TheOverlayReadsTheRecentFramesAndTheSummaryTheWholeRun) {
    FrameStats stats(100);
    // A slow start, then 99 frames of 10 ms and one hitch of 50 ms: the start leaves the recent window.
    for (int i = 0; i < 20; ++i) stats.add(0.2, 5);
    for (int i = 0; i < 99; ++i) stats.add(0.010, 30);
    stats.add(0.050, 42);
    EXPECT_NEAR(stats.fps(), 100.0 / (99 * 0.010 + 0.050), 1e-9);
    EXPECT_NEAR(stats.meanFrameMs(), (99 * 10.0 + 50.0) / 100.0, 1e-9);
    EXPECT_NEAR(stats.slowestPercentMs(), 10.0, 1e-9) << "99 of the 100 recent frames take 10 ms";
    EXPECT_EQ(stats.lastDrawCalls(), 42);
    EXPECT_EQ(stats.overlayText(), "fps 96.2  frame 10.4 ms  1% slowest 10.0 ms  draw calls 42");

    EXPECT_EQ(stats.frames(), 120u);
    EXPECT_NEAR(stats.percentileMs(100), 200.0, 1e-4);
    EXPECT_NEAR(stats.percentileMs(50), 10.0, 1e-4);
    EXPECT_EQ(stats.maxDrawCalls(), 42);
    EXPECT_NEAR(stats.meanDrawCalls(), (20 * 5 + 99 * 30 + 42) / 120.0, 1e-9);
    // Over all 120 frames, sorted, ranks 1 to 99 are 10 ms, rank 100 is 50 ms and the rest are 200
    // ms. The p90 rank is 108, so it already lands among the slow starting frames.
    EXPECT_NE(stats.summary().find("p50 10.00, p90 200.00, p99 200.00, max 200.00"), std::string::npos)
        << stats.summary();
}

TEST(PerfOverlay, ShowsTheStatsLineOnlyWhenToggledOn) {
    Overlay2D overlay;
    FrameStats stats;
    stats.add(0.016, 12);
    PerfOverlay perf;
    perf.draw(overlay, {800, 600}, stats);
    EXPECT_TRUE(overlay.commands().empty());
    perf.toggle();
    perf.draw(overlay, {800, 600}, stats);
    ASSERT_EQ(overlay.commands().size(), 2u);  // a backing panel, then the line
    const Overlay2D::Command& text = overlay.commands()[1];
    EXPECT_EQ(text.kind, Overlay2D::Kind::Text);
    EXPECT_EQ(overlay.textOf(text), stats.overlayText());
    // In a 600 high screen this holds near the top because y grows upwards here.
    EXPECT_GT(text.rect.y, 500.0f) << "top of the screen";
}

}  // namespace
}  // namespace engine
