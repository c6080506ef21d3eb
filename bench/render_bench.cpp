// A race frame drawn offscreen (SDL's offscreen driver: Mesa through EGL, no display), at 1280 x 720
// or 1920 x 1080, with the window's defaults for this renderer (view_quality.h: on llvmpipe a smaller
// 3D view without multisampling) or without them (the full-size view with 4x multisampling, as every
// renderer drew before). The race is ridden by the demo rider for a few seconds first; each iteration
// then steps one frame (not timed) and times Renderer::render alone, the CPU side of the submission.
// glFinish runs outside the timing, so the GPU's own work is not in the time.
//
// Counters: cpu_ms_per_frame, the whole process's CPU time (every thread: on llvmpipe that is the
// rasterising, the GPU's work done on the CPU) per frame from before the render to after glFinish and
// the swap; view_px (the 3D view's pixels), samples, software (1 on a software renderer); draw_calls,
// instances (meshes drawn, each instance counted), triangles and cameras per frame (means),
// max_draw_calls over the frames drawn. Skipped where no OpenGL context can be made.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/app/view_quality.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "game/game.h"
#include "game/race/demo_autopilot.h"
#include "game/scenes/race_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 7;

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return s(u.ru_utime) + s(u.ru_stime);
}

void BM_RaceFrameRender(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    const int width = height * 16 / 9;
    const bool defaults = state.range(1) != 0;
    engine::Log::setEchoToStdout(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<engine::Window> window;
    try {
        engine::WindowOptions wo;
        wo.width = width;
        wo.height = height;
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
    options.width = width;
    options.height = height;
    auto world = std::make_unique<engine::World>(kSeed);
    engine::installEngineServices(*world, options, {engine::AudioDeviceKind::Silent, true});
    engine::Renderer& renderer = world->addService(std::make_unique<engine::Renderer>());
    engine::Screen::of(*world).setSize(width, height);
    game::registerGame(*world, options);
    world->loadScene(game::kRaceSceneName);
    game::DemoAutopilot pilot(kSeed);
    auto frame = [&] {
        world->guard(nullptr, "beforeFrame", [&] { pilot.drive(*world); });
        world->step(kFrame);
    };
    const bool software = engine::isSoftwareRenderer(window->glRenderer());
    engine::AppOptions asked;
    if (!defaults) {
        asked.renderScale = 1.0f;
        asked.msaa = 4;
    }
    const engine::ViewQuality quality = engine::chooseViewQuality(asked, 0.0f, -1, software, {width, height});
    renderer.setViewQuality(quality.scale, quality.samples, defaults && quality.vertexLighting);
    for (int i = 0; i < 180; ++i) frame();
    renderer.render(*world, width, height);  // GL objects and GPU copies made before timing
    glFinish();

    double drawCalls = 0, instances = 0, triangles = 0, cameras = 0, cpu = 0;
    int maxDrawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        const double cpuStart = processCpuSeconds();
        state.ResumeTiming();
        renderer.render(*world, width, height);
        state.PauseTiming();
        glFinish();
        window->swap();
        cpu += processCpuSeconds() - cpuStart;
        const engine::RenderStats& s = renderer.stats();
        drawCalls += s.drawCalls;
        instances += s.instances;
        triangles += s.triangles;
        cameras += s.cameras;
        maxDrawCalls = std::max(maxDrawCalls, s.drawCalls);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = cpu / n * 1e3;
    state.counters["view_px"] = static_cast<double>(renderer.stats().viewWidth) * renderer.stats().viewHeight;
    state.counters["samples"] = quality.samples;
    state.counters["software"] = software ? 1 : 0;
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
BENCHMARK(BM_RaceFrameRender)
    ->ArgNames({"height", "defaults"})
    ->Args({720, 1})
    ->Args({720, 0})
    ->Args({1080, 1})
    ->Args({1080, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
