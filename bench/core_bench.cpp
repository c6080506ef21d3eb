// Engine core: the per-frame cost of many behaviours, and creating and destroying copies of a template
// (the game never pools, so creation must stay cheap).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;

// A little per-frame work of the kind the game does: integrate a position and bob a child.
class Drifter : public Behaviour {
public:
    glm::vec3 velocity{0.0f, 0.0f, 12.0f};
    float phase = 0.0f;
    void update() override {
        const float dt = time().deltaTime;
        phase += dt;
        transform().translate(velocity * dt, engine::Space::World);
        if (phase > 1.0f) phase -= 1.0f;
    }
};

constexpr double kFrame = 1.0 / 60.0;

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    World world(1);
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world.createObject("drifter");
        o.transform().setPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i)});
        o.addComponent<Drifter>();
    }
    world.step(kFrame);  // starts run before the first measured frame
    for (auto _ : state) {
        world.step(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Behaviours);

void BM_CreateAndDestroy100FromTemplatePerFrame(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    World world(1);
    // A traffic-vehicle-sized tree: a root with a behaviour and two children.
    const engine::Template vehicle{"vehicle", [](World& w) -> GameObject& {
                                       GameObject& root = w.createObject("vehicle");
                                       root.setTag("Traffic");
                                       root.addComponent<Drifter>();
                                       w.createObject("body", &root.transform());
                                       w.createObject("wheels", &root.transform());
                                       return root;
                                   }};
    std::vector<GameObject*> made;
    made.reserve(100);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            made.push_back(&world.instantiate(vehicle, {static_cast<float>(i % 4), 0.0f, 10.0f * i}));
        world.step(kFrame);
        for (GameObject* o : made) world.destroy(*o);
        made.clear();
        world.step(kFrame);  // destroys go at the end of this frame
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroy100FromTemplatePerFrame);

// A vehicle-sized tree moved the way physics writes a body back (position, then rotation) each frame,
// with its parts left unread as in a headless race: a move costs the root's change, not a walk over
// every part each time.
void BM_MoveTreeOfParts(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    World world(1);
    GameObject& root = world.createObject("vehicle");
    const auto parts = static_cast<int>(state.range(0));
    for (int i = 0; i < parts; ++i) {
        GameObject& part = world.createObject("part", &root.transform());
        world.createObject("bolt", &part.transform());
    }
    GameObject& sensor = world.createObject("sensor", &root.transform());
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.2f;
        root.transform().setPosition({0.0f, 0.0f, z});
        root.transform().setRotation(engine::Transform::euler({0.0f, z, 0.0f}));
        benchmark::DoNotOptimize(sensor.transform().position());  // one part read, as a trigger's sync does
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["parts"] = static_cast<double>(parts * 2);
}
BENCHMARK(BM_MoveTreeOfParts)->Arg(10)->Arg(50);

}  // namespace
