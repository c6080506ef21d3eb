// Particles simulate headless in scaled time.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/render_services.h"

namespace {

using namespace engine;

// One step of world time; at the fixture's 30 particles a second, a system emits one every two
// steps.
constexpr double kDt = 1.0 / 60.0;

// Each test gets its own world, with the render services installed before a system is added.
// system() fixes rate and lifetime so that expected counts can be worked out by hand.
class Particles : public ::testing::Test {
protected:
    Particles() { installRenderServices(world); }
    ParticleSystem& system(GameObject& g) {
        ParticleSystem& p = g.addComponent<ParticleSystem>();
        p.emissionRate = 30.0f;
        p.startLifetime = 0.5f;
        return p;
    }
    // Adding 0.5 rounds to the nearest whole step: 0.2 s is 12 steps even if the division lands
    // just under 12.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) world.step(kDt);
    }
    World world;
};

TEST_F(Particles, WithTheirSimulationOffTheyStayAsTheyAreUntilItIsOnAgain) {
    auto& g = world.createObject("fx");
    ParticleSystem& p = system(g);
    seconds(0.2);
    const int before = p.particleCount();
    ASSERT_GT(before, 0);
    const glm::vec3 first = p.particles().front().position;
    struct On {
        ~On() { ParticleSystem::setSimulated(true); }  // for the tests after this one, whatever happens
    } on;
    // The switch is static and outlives this test's world, so the guard above must exist before it
    // is turned off.
    ParticleSystem::setSimulated(false);
    seconds(1.0);  // longer than a particle lives
    EXPECT_EQ(p.particleCount(), before);
    EXPECT_EQ(p.particles().front().position, first);
    ParticleSystem::setSimulated(true);
    // Twice the 0.5 s lifetime, so no particle from before the switch can still be alive.
    seconds(1.0);
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_NE(p.particles().front().position, first) << "the old ones are gone, new ones emitted";
}

TEST_F(Particles, EmitAtTheirRateLiveTheirLifetimeAndStopWithChildren) {
    GameObject& root = world.createObject("exhaust");
    GameObject& child = world.createObject("sparks", &root.transform());
    ParticleSystem& a = system(root);
    ParticleSystem& b = system(child);
    seconds(0.4);
    EXPECT_NEAR(a.particleCount(), 12, 1);  // 30/s for 0.4 s, none old enough to die
    seconds(1.0);
    EXPECT_NEAR(a.particleCount(), 15, 1);  // steady state: rate x lifetime
    // Called on the parent alone, yet the child's system must stop too. Without an argument it
    // ends emission but keeps live particles.
    root.getComponent<ParticleSystem>()->stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_GT(b.particleCount(), 0);  // live particles finish their lives
    seconds(0.6);
    EXPECT_EQ(a.particleCount(), 0);
    EXPECT_EQ(b.particleCount(), 0);
}

TEST_F(Particles, PausedTimeHoldsThemAndANonLoopingBurstEnds) {
    GameObject& g = world.createObject("puff");
    ParticleSystem& p = system(g);
    p.looping = false;
    p.duration = 0.2f;
    // Outlasts the 0.6 s of scaled time in this test, so no particle dies and the final count
    // measures emission alone.
    p.startLifetime = 2.0f;
    seconds(0.1);
    const int before = p.particleCount();
    // The world is still stepped, but each step now advances scaled time by zero.
    world.setTimeScale(0.0);
    seconds(0.5);
    EXPECT_EQ(p.particleCount(), before);
    world.setTimeScale(1.0);
    seconds(0.5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_NEAR(p.particleCount(), 6, 1);  // 30/s over the 0.2 s duration only
}

// An effect that stops its particles when it wakes must win over play-on-awake whichever of the two
// components wakes first.
struct StopsEffectOnWake : Behaviour {
    void awake() override {
        // Passing true also clears particles already emitted, so the count can be checked as
        // exactly zero.
        if (auto* p = gameObject().getComponent<ParticleSystem>()) p->stop(true);
    }
};

TEST_F(Particles, StoppingOnWakeBeatsPlayOnAwakeInEitherComponentOrder) {
    for (bool systemFirst : {true, false}) {
        SCOPED_TRACE(systemFirst ? "system added first" : "behaviour added first");
        GameObject* g = nullptr;
        {
            World::BuildScope scope(world);  // like a template: everything wakes when the build ends
            g = &world.createObject("effect");
            if (systemFirst) system(*g);
            g->addComponent<StopsEffectOnWake>();
            if (!systemFirst) system(*g);
        }
        // Had play-on-awake won, about 9 particles would be alive by now.
        seconds(0.3);
        const ParticleSystem& p = *g->getComponent<ParticleSystem>();
        EXPECT_FALSE(p.isPlaying());
        EXPECT_EQ(p.particleCount(), 0);
    }
}

TEST_F(Particles, ReactivatingAPlayOnAwakeEffectStartsItAfresh) {
    GameObject& g = world.createObject("nitro");
    ParticleSystem& p = system(g);
    seconds(0.2);
    // Stopped first, so that playing again later proves a restart and not a resumed emission.
    p.stop();
    // Deactivating drops live particles at once: no step runs before the check, and at 0.2 s none
    // has reached its lifetime.
    g.setActive(false);
    EXPECT_EQ(p.particleCount(), 0);
    g.setActive(true);
    seconds(0.2);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_GT(p.particleCount(), 0);
}

}  // namespace
