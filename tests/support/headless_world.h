#pragma once
// A headless World for tests: the same engine services as the app (input, render-side services without
// a renderer, physics, tweens, silent audio) with an in-memory store, stepped with a fixed frame time,
// and a capture of every log line written while it lives.
//
//   testsupport::HeadlessWorld h;
//   auto& g = h.world.createObject("thing");
//   h.input.feedKey(engine::Key::Up, true);
//   h.frames(10);                       // ten frames of 1/60 s
//   EXPECT_TRUE(h.log.contains("..."));
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/memory_store.h"
#include "engine/tween/tween_system.h"

namespace testsupport {

class HeadlessWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;  // the headless app's frame time

    explicit HeadlessWorld(std::uint64_t seed = 1, bool echoLog = false);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // Steps `count` frames of `dt` seconds each.
    void frames(long long count = 1, double dt = kFrame);
    // Steps whole frames of `dt` until at least `seconds` of unscaled time have passed.
    void seconds(double seconds, double dt = kFrame);
    // Steps frames until pred() holds, at most maxFrames; returns whether it held.
    template <class Pred>
    bool until(Pred pred, long long maxFrames = 100000, double dt = kFrame) {
        for (long long i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frames(1, dt);
        }
        return pred();
    }
    long long frameCount() const { return framesStepped_; }

    engine::Log::Capture log;  // first member to live, last to go: it sees the teardown too
    engine::World world;
    engine::Input& input;
    engine::MemoryStore& store;
    engine::PhysicsWorld& physics;
    engine::TweenSystem& tweens;
    engine::AudioMixer& audio;

private:
    bool echoWas_;
    long long framesStepped_ = 0;
};

}  // namespace testsupport
