/*
 * Connects a world to the engine's headless services and advances it frame by frame for tests.
 */
#include "support/headless_world.h"

#include "engine/app/app_options.h"
#include "engine/app/application.h"

namespace testsupport {

namespace {

// Called while `input` is initialized: `world` is declared before it and already exists, and the
// service references declared after it find their services installed.
engine::World& withServices(engine::World& world) {
    engine::AppOptions options;
    options.headless = true;
    engine::installEngineServices(world, options, {engine::AudioDeviceKind::Silent, true});
    return world;
}

}  // namespace

HeadlessWorld::HeadlessWorld(std::uint64_t seed, bool echoLog)
    : world(seed),
      input(withServices(world).service<engine::Input>()),
      store(static_cast<engine::MemoryStore&>(world.service<engine::KeyValueStore>())),
      physics(world.service<engine::PhysicsWorld>()),
      tweens(world.service<engine::TweenSystem>()),
      audio(world.service<engine::AudioMixer>()),
      echoWas_(engine::Log::echoToStdout()) {
    engine::Log::setEchoToStdout(echoLog);
}

HeadlessWorld::~HeadlessWorld() {
    engine::Log::setEchoToStdout(echoWas_);
}

void HeadlessWorld::frames(long long count, double dt) {
    for (long long i = 0; i < count; ++i) {
        world.step(dt);
        ++framesStepped_;
    }
}

void HeadlessWorld::seconds(double s, double dt) {
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise add a frame: 0.2
    // s should take 12 frames of 1/60 s.
    const double end = world.time().unscaledTime + s - 1e-9;
    while (world.time().unscaledTime < end) frames(1, dt);
}

}  // namespace testsupport
