// A seeded ten-minute race as a headless run rides it: the engine services with silent audio and an
// in-memory store, the game registered as the executable registers it, the race scene, and 36000
// frames of 1/60 s with the demo autopilot's keys fed and the traffic census taken before each.
//
//   BM_TenMinuteRace/twoWay:T/restart:0  a crash ends the run; the results screen shows for the rest
//   BM_TenMinuteRace/twoWay:T/restart:1  a crash plays again at once, so traffic is live all the way
//
//   BM_TenMinuteRace/.../autopilot:0     nobody rides: the bike cruises into traffic and plays again,
//                                        the game's own cost without the rider's
//   BM_TenMinuteRace/.../traffic:N       N times the game's traffic (1, 2, 4): the benchmark asks the
//                                        race for N - 1 more vehicles at the game's own spawn rate
//                                        (a vehicle every 2 s and every 3 s); the game's rates are
//                                        unchanged. For how the frame scales with what is on the road.
//
//   BM_TenMinuteRaceWorstFrame           the same seeded race ridden three times: each frame's
//                                        cheapest of the three, so the machine's preemptions and
//                                        interrupts (which land on other frames each time) drop out
//                                        and what is left is the game's own worst frame
//
// live_s is the seconds ridden with the bike alive, distance_km the last run's HUD distance.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/player/player_bike_control.h"
#include "game/race/demo_autopilot.h"
#include "game/race/game_play_controller.h"
#include "game/race/traffic_census.h"
#include "game/scenes/race_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr long long kFrames = 600 * 60;
constexpr std::uint64_t kSeed = 7;

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct RideResult {
    double liveSeconds = 0.0;
    int crashes = 0;
    double rssGrowth = 0.0;
    std::vector<double> stepSeconds;  // world.step of each frame: the game's own work
    double pilotSeconds = 0.0;        // the demo rider and the traffic census, all frames
};

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The game's own traffic: one vehicle every 2 s and one every 3 s while the race is live.
constexpr double kVehiclesPerSecond = 1.0 / 2.0 + 1.0 / 3.0;

RideResult rideTenMinutes(bool twoWay, bool restartOnCrash, bool autopilot, int trafficFactor = 1) {
    engine::AppOptions options;
    options.headless = true;
    options.seed = kSeed;
    options.traffic = twoWay ? "two-way" : "one-way";
    engine::World world(kSeed);
    engine::installEngineServices(world, options, {engine::AudioDeviceKind::Silent, true});
    game::registerGame(world, options);
    world.loadScene(game::kRaceSceneName);
    game::DemoAutopilot pilot(kSeed);
    game::TrafficCensus census;

    RideResult result;
    result.stepSeconds.reserve(static_cast<size_t>(kFrames));
    const double rssAtStart = residentMiB();
    bool wasEnded = false;
    double extraOwed = 0.0;  // vehicles owed to the traffic factor
    for (long long frame = 0; frame < kFrames; ++frame) {
        if (trafficFactor > 1 && !game::GamePlayController::isGameEnded) {
            extraOwed += kFrame * kVehiclesPerSecond * (trafficFactor - 1);
            if (extraOwed >= 1.0)
                if (auto* race = world.findObjectOfType<game::GamePlayController>())
                    for (; extraOwed >= 1.0; extraOwed -= 1.0) race->generateTrafficBIKEs();
        }
        if (autopilot) {
            const auto pilotStart = Clock::now();
            world.guard(nullptr, "beforeFrame", [&] {
                pilot.drive(world);
                census.observe(world);
            });
            result.pilotSeconds += since(pilotStart);
        }
        const auto stepStart = Clock::now();
        world.step(kFrame);
        result.stepSeconds.push_back(since(stepStart));
        const bool ended = game::GamePlayController::isGameEnded;
        if (ended && !wasEnded) ++result.crashes;
        if (!ended) result.liveSeconds += kFrame;
        wasEnded = ended;
        if (ended && restartOnCrash) {
            // The results screen's play-again; outside a frame the new run starts at once.
            if (game::UIControl::Static)
                game::UIControl::Static->playAgainBtn();
            else
                world.reloadScene();
            wasEnded = false;
        }
    }
    result.rssGrowth = residentMiB() - rssAtStart;
    return result;
}

// Counters: sim_s_per_wall_s (simulated seconds per wall-clock second, scene load included),
// us_per_frame (the whole frame: rider, census and step), step_us (the median of world.step alone:
// the game's own work), step_mean_us, pilot_us (the rider and the census per frame), worst_frame_us
// and worst_over_median (the slowest step against the median step, on the wall clock: a loaded
// machine's preemptions count), worst_playing_over_median (the same without the scene's first frame,
// where every behaviour of the race starts), live_s, crashes, distance_km,
// peak_rss_MiB (ru_maxrss of the whole process so far: run one benchmark alone for its own figure),
// rss_growth_MiB (resident memory at the end less just after the scene loaded).
void BM_TenMinuteRace(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    const bool twoWay = state.range(0) != 0;
    const bool restart = state.range(1) != 0;
    const bool autopilot = state.range(2) != 0;
    const int traffic = static_cast<int>(state.range(3));
    double wall = 0.0, simulated = 0.0;
    RideResult total;
    for (auto _ : state) {
        const auto start = Clock::now();
        RideResult r = rideTenMinutes(twoWay, restart, autopilot, traffic);
        wall += since(start);
        simulated += static_cast<double>(kFrames) * kFrame;
        total.liveSeconds += r.liveSeconds;
        total.crashes += r.crashes;
        total.rssGrowth += r.rssGrowth;
        total.pilotSeconds += r.pilotSeconds;
        total.stepSeconds.insert(total.stepSeconds.end(), r.stepSeconds.begin(), r.stepSeconds.end());
    }
    const double runs = static_cast<double>(state.iterations());
    std::vector<double>& steps = total.stepSeconds;
    const double stepSum = std::accumulate(steps.begin(), steps.end(), 0.0);
    const double worst = *std::max_element(steps.begin(), steps.end());
    const double medianStep = median(steps);
    // The scene's first frame starts every behaviour of the freshly built race: start-up, not play.
    const double worstPlaying = *std::max_element(steps.begin() + 1, steps.end());
    const double frames = static_cast<double>(steps.size());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["us_per_frame"] = wall / frames * 1e6;
    state.counters["step_us"] = medianStep * 1e6;
    state.counters["step_mean_us"] = stepSum / frames * 1e6;
    state.counters["pilot_us"] = total.pilotSeconds / frames * 1e6;
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["worst_over_median"] = worst / medianStep;
    state.counters["worst_playing_over_median"] = worstPlaying / medianStep;
    state.counters["live_s"] = total.liveSeconds / runs;
    state.counters["crashes"] = static_cast<double>(total.crashes) / runs;
    state.counters["distance_km"] = static_cast<double>(game::GamePlayController::distanceTravelled) / 100.0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
    state.counters["rss_growth_MiB"] = total.rssGrowth / runs;
    engine::Log::setEchoToStdout(true);
}
BENCHMARK(BM_TenMinuteRace)
    ->ArgNames({"twoWay", "restart", "autopilot", "traffic"})
    ->Args({0, 0, 1, 1})
    ->Args({1, 0, 1, 1})
    ->Args({0, 1, 1, 1})
    ->Args({1, 1, 1, 1})
    ->Args({0, 1, 0, 1})
    ->Args({0, 1, 1, 2})
    ->Args({0, 1, 1, 4})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Counters: worst_game_over_median (the slowest frame of the cheapest-of-three steps, the scene's first
// frame left out, against their median), worst_game_frame_us and worst_game_frame (its index),
// frames_over_4x (how many frames stay above four times the median), first_frame_us (the scene's
// first frame, cheapest of three), raw_worst_over_median (the first ride's own figure, noise and all).
void BM_TenMinuteRaceWorstFrame(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    constexpr int kRides = 3;
    for (auto _ : state) {
        std::vector<double> cheapest;
        double rawRatio = 0.0;
        for (int ride = 0; ride < kRides; ++ride) {
            const RideResult r = rideTenMinutes(false, false, true);
            if (ride == 0) {
                cheapest = r.stepSeconds;
                rawRatio =
                    *std::max_element(r.stepSeconds.begin() + 1, r.stepSeconds.end()) / median(r.stepSeconds);
            } else {
                for (size_t i = 0; i < cheapest.size() && i < r.stepSeconds.size(); ++i)
                    cheapest[i] = std::min(cheapest[i], r.stepSeconds[i]);
            }
        }
        const double med = median(cheapest);
        const auto worst = std::max_element(cheapest.begin() + 1, cheapest.end());
        state.counters["worst_game_over_median"] = *worst / med;
        state.counters["worst_game_frame_us"] = *worst * 1e6;
        state.counters["worst_game_frame"] = static_cast<double>(worst - cheapest.begin());
        state.counters["median_us"] = med * 1e6;
        state.counters["frames_over_4x"] = static_cast<double>(
            std::count_if(cheapest.begin() + 1, cheapest.end(), [&](double s) { return s > 4.0 * med; }));
        state.counters["first_frame_us"] = cheapest.front() * 1e6;
        state.counters["raw_worst_over_median"] = rawRatio;
    }
    engine::Log::setEchoToStdout(true);
}
BENCHMARK(BM_TenMinuteRaceWorstFrame)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
