// The way in, drawn through a real OpenGL context (SDL's offscreen driver, Mesa's software renderer
// here): each case builds what the player waits for and draws one 1280 x 720 frame of it.
//
//   BM_SplashFirstFrame  a fresh world, the game registered, the splash built and its first frame drawn
//   BM_SplashToMenu      from the splash: the switch to the main menu and its first frame
//   BM_MenuToRace        from the main menu: the switch to the race and its first frame
//
// Content generated once per process (menu faces, fonts, bike and vehicle meshes) is cached after the
// first iteration: the counter first_ms is that first, cold iteration; the mean is the warm one.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "game/game.h"
#include "game/scenes/scene_list.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

engine::Window* sharedWindow() {
    static std::unique_ptr<engine::Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        try {
            return std::make_unique<engine::Window>(o);
        } catch (const std::exception&) {
            return std::unique_ptr<engine::Window>();
        }
    }();
    return window.get();
}

// A world as the executable makes it for a window, with an in-memory store.
struct Game {
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;

    Game() : world(std::make_unique<engine::World>(7)) {
        engine::AppOptions options;
        engine::installEngineServices(*world, options, {engine::AudioDeviceKind::Silent, true});
        world->service<engine::Screen>().setSize(kWidth, kHeight);
        renderer = &world->addService(std::make_unique<engine::Renderer>());
        game::registerGame(*world, options);
    }
    ~Game() {
        renderer->releaseGraphics();
        world.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame stepped and drawn, and the GPU (here the CPU) done with it.
    void frame() {
        world->step(1.0 / 60.0);
        renderer->render(*world, kWidth, kHeight);
        glFinish();
    }
    void enter(std::string_view scene) {
        world->loadScene(scene);  // outside a frame: switches at once
        frame();
    }
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

template <class Setup, class Measured>
void measure(benchmark::State& state, Setup setup, Measured measured) {
    if (!sharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Log::setEchoToStdout(false);
    double first = -1.0;
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        setup(*game);
        const auto t = Clock::now();
        measured(*game);
        const double ms = msSince(t);
        if (first < 0.0) first = ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["first_ms"] = first;
    engine::Log::setEchoToStdout(true);
}

void BM_SplashFirstFrame(benchmark::State& state) {
    if (!sharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Log::setEchoToStdout(false);
    double first = -1.0;
    for (auto _ : state) {
        const auto t = Clock::now();
        {
            Game game;
            game.enter(game::kSplashSceneName);
            const double ms = msSince(t);
            if (first < 0.0) first = ms;
            state.SetIterationTime(ms / 1000.0);
        }
    }
    state.counters["first_ms"] = first;
    engine::Log::setEchoToStdout(true);
}

void BM_SplashToMenu(benchmark::State& state) {
    measure(
        state, [](Game& g) { g.enter(game::kSplashSceneName); },
        [](Game& g) { g.enter(game::kMainMenuSceneName); });
}

void BM_MenuToRace(benchmark::State& state) {
    measure(
        state, [](Game& g) { g.enter(game::kMainMenuSceneName); },
        [](Game& g) { g.enter(game::kRaceSceneName); });
}

BENCHMARK(BM_SplashFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplashToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenuToRace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
