// A race frame drawn offscreen at 1280 x 720 (SDL's offscreen driver: Mesa through EGL, no display).
// The race is ridden by the demo rider for a few seconds first; each iteration then steps one frame
// (not timed) and times Renderer::render alone, the CPU side of the submission. glFinish runs outside
// the timing, so the GPU's (here llvmpipe's) own work is not counted.
//
// Counters: draw_calls, instances (meshes drawn, each instance counted), triangles and cameras per
// frame (means), max_draw_calls over the frames drawn. Skipped where no OpenGL context can be made.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "game/game.h"
#include "game/race/demo_autopilot.h"
#include "game/scenes/race_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
constexpr std::uint64_t kSeed = 7;

void BM_RaceFrameRender(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<engine::Window> window;
    try {
        engine::WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.hidden = true;
        wo.vsync = false;
        wo.resizable = false;
        window = std::make_unique<engine::Window>(wo);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no OpenGL context: ") + e.what()).c_str());
        engine::Log::setEchoToStdout(true);
        return;
    }
    engine::AppOptions options;
    options.seed = kSeed;
    options.width = kWidth;
    options.height = kHeight;
    auto world = std::make_unique<engine::World>(kSeed);
    engine::installEngineServices(*world, options, {engine::AudioDeviceKind::Silent, true});
    engine::Renderer& renderer = world->addService(std::make_unique<engine::Renderer>());
    engine::Screen::of(*world).setSize(kWidth, kHeight);
    game::registerGame(*world, options);
    world->loadScene(game::kRaceSceneName);
    game::DemoAutopilot pilot(kSeed);
    auto frame = [&] {
        world->guard(nullptr, "beforeFrame", [&] { pilot.drive(*world); });
        world->step(kFrame);
    };
    for (int i = 0; i < 180; ++i) frame();
    renderer.render(*world, kWidth, kHeight);  // GL objects and GPU copies made before timing
    glFinish();

    double drawCalls = 0, instances = 0, triangles = 0, cameras = 0;
    int maxDrawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        state.ResumeTiming();
        renderer.render(*world, kWidth, kHeight);
        state.PauseTiming();
        glFinish();
        const engine::RenderStats& s = renderer.stats();
        drawCalls += s.drawCalls;
        instances += s.instances;
        triangles += s.triangles;
        cameras += s.cameras;
        maxDrawCalls = std::max(maxDrawCalls, s.drawCalls);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["max_draw_calls"] = maxDrawCalls;
    state.counters["instances"] = instances / n;
    state.counters["triangles"] = triangles / n;
    state.counters["cameras"] = cameras / n;
    renderer.releaseGraphics();
    world.reset();  // before the window: GL objects go while the context lives
    window.reset();
    engine::Log::setEchoToStdout(true);
}
BENCHMARK(BM_RaceFrameRender)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
