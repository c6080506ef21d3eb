// Tweens: a frame with many running tweens, and starting tweens that replace running ones.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {

using engine::GameObject;
using engine::Tweens;
using engine::World;

// The world and its tweens are built before the timed loop, so the measurement covers world.step()
// alone, at a fixed step of 1/60 s.
void BM_FrameOf1000Tweens(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    World world(1);
    world.addService(std::make_unique<engine::TweenSystem>());
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world.createObject("o");
        // Half move, half rotate; looping so the set stays the same while measured.
        if (i % 2)
            Tweens::moveBy(o, {0, 1, 5}, 1.0).loop(engine::LoopType::PingPong);
        else
            Tweens::rotateBy(o, {0, 360, 0}, 1.0).loop(engine::LoopType::Loop).ease(engine::Ease::Linear);
    }
    for (auto _ : state) world.step(1.0 / 60.0);
    // Counts one item per tween per step, so the reported rate is in tweens rather than frames.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Tweens);

// A tween lasts 0.5 s, about 30 steps of 1/60 s, so from the second iteration on each moveTo()
// meets one still running on its object. Starting and stepping are timed together.
void BM_Start100ReplacingTweensPerFrame(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    World world(1);
    world.addService(std::make_unique<engine::TweenSystem>());
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(&world.createObject("o"));
    float x = 0;
    for (auto _ : state) {
        // A new target each frame gives every replacement a different end point.
        x += 1.0f;
        for (GameObject* o : objects) Tweens::moveTo(*o, {x, 0, 0}, 0.5).ease(engine::Ease::OutBack);
        world.step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Start100ReplacingTweensPerFrame);

}  // namespace
