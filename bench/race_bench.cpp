// A seeded ten-minute race as a headless run rides it: the engine services with silent audio and an
// in-memory store, the game registered as the executable registers it, the race scene, and 36000
// frames of 1/60 s with the demo autopilot's keys fed before each.
//
//   BM_TenMinuteRace/twoWay:T/restart:0  a crash ends the run; the results screen shows for the rest
//   BM_TenMinuteRace/twoWay:T/restart:1  a crash plays again at once, so traffic is live all the way
//
// Counters: sim_s_per_wall_s (simulated seconds per wall-clock second, scene loads included),
// live_s (seconds ridden with the bike alive), crashes, distance_km (the last run's HUD distance),
// peak_rss_MiB (the process's peak resident memory so far, ru_maxrss: it includes whatever ran earlier
// in the same process, so run this benchmark alone for the race's own figure) and rss_growth_MiB
// (resident memory at the end of the ten minutes less just after the scene loaded: what the run
// accumulates).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/player/player_bike_control.h"
#include "game/race/demo_autopilot.h"
#include "game/race/game_play_controller.h"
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
};

RideResult rideTenMinutes(bool twoWay, bool restartOnCrash) {
    engine::AppOptions options;
    options.headless = true;
    options.seed = kSeed;
    options.traffic = twoWay ? "two-way" : "one-way";
    engine::World world(kSeed);
    engine::installEngineServices(world, options, {engine::AudioDeviceKind::Silent, true});
    game::registerGame(world, options);
    world.loadScene(game::kRaceSceneName);
    game::DemoAutopilot pilot(kSeed);

    RideResult result;
    const double rssAtStart = residentMiB();
    bool wasEnded = false;
    for (long long frame = 0; frame < kFrames; ++frame) {
        world.guard(nullptr, "beforeFrame", [&] { pilot.drive(world); });
        world.step(kFrame);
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

void BM_TenMinuteRace(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    const bool twoWay = state.range(0) != 0;
    const bool restart = state.range(1) != 0;
    double wall = 0.0, simulated = 0.0;
    RideResult total;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RideResult r = rideTenMinutes(twoWay, restart);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<double>(kFrames) * kFrame;
        total.liveSeconds += r.liveSeconds;
        total.crashes += r.crashes;
        total.rssGrowth += r.rssGrowth;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["live_s"] = total.liveSeconds / runs;
    state.counters["crashes"] = static_cast<double>(total.crashes) / runs;
    state.counters["distance_km"] = static_cast<double>(game::GamePlayController::distanceTravelled) / 100.0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
    state.counters["rss_growth_MiB"] = total.rssGrowth / runs;
    engine::Log::setEchoToStdout(true);
}
BENCHMARK(BM_TenMinuteRace)
    ->ArgNames({"twoWay", "restart"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
