/*
 * Simulates one emitter's particles on the CPU and gives their colour, size and position for
 * drawing. play() and stop() only set state; simulate() does the work, first ageing and moving the
 * live particles, then turning elapsed time into new ones through spawnOne(). Play on awake is
 * held as a pending flag until the first simulate(), and an explicit play() or stop() cancels it.
 * Random draws come from a private generator, so a given seed repeats the same sequence.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

namespace {
std::atomic<bool> simulatedParticles{true};
}  // namespace

void ParticleSystem::setSimulated(bool on) {
    simulatedParticles = on;
}

bool ParticleSystem::simulated() {
    return simulatedParticles.load(std::memory_order_relaxed);
}

float ParticleSystem::random01() {
    // xorshift32: the effect's own stream, so particles never shift the game's seeded draws.
    rng_ ^= rng_ << 13;
    // The three shifts must keep this order and these widths to give the generator its full
    // period. A zero state would stay zero forever, which is why a zero seed is replaced
    // elsewhere.
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::internalAwake() {
    rng_ = seed ? seed : 0x9E3779B9u;
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::internalEnable() {
    RenderRegistry::of(world()).add(*this);
    // Play on awake waits for the first simulated frame, so a behaviour that stops the effect while
    // the object wakes wins whichever component woke first.
    if (playOnAwake && !controlled_) autoPlayPending_ = true;
}

void ParticleSystem::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
    // Switching an effect's object off ends it; switching it on again starts afresh.
    particles_.clear();
    playing_ = false;
    autoPlayPending_ = false;
    // Lets playOnAwake start the effect again at the next enable, even after an earlier stop().
    controlled_ = false;
}

template <class F>
static void forSystems(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    for (ParticleSystem* p : self.gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    forSystems(*this, withChildren, [](ParticleSystem& p) {
        p.controlled_ = true;
        p.autoPlayPending_ = false;
        // A system already playing keeps its place in the cycle; only a stopped one starts from
        // zero.
        if (!p.playing_) {
            p.playing_ = true;
            p.cycleTime_ = 0.0f;
            p.emitDebt_ = 0.0f;
        }
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forSystems(*this, withChildren, [clearParticles](ParticleSystem& p) {
        p.controlled_ = true;
        p.autoPlayPending_ = false;
        p.playing_ = false;
        if (clearParticles) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSystems(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    // At the cap the particle is dropped, not postponed: simulate() has already taken it off the
    // debt.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // emit() may run before internalAwake() has seeded the generator.
    if (rng_ == 0) rng_ = seed ? seed : 0x9E3779B9u;
    // Uniform direction on the spherical cap of the cone around `direction`.
    glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // The helper must not be parallel to the axis, or the cross product is zero and cannot be
    // normalized.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap. With a 60
    // degree cone cosMax is 0.5, so a draw of 0.5 gives cosT 0.75.
    const float cosT = 1.0f - random01() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = 2.0f * kPi * random01();
    const glm::vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
    glm::vec3 offset(0.0f);
    if (shapeRadius > 0.0f) {
        const glm::vec3 r(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
        offset = r * shapeRadius;
    }
    Particle p;
    // The floor keeps colorOf() and sizeOf() from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.transformPoint(offset);
        // Only the rotation is applied, so the emitter's scale does not change the speed.
        p.velocity = t.rotation() * dir * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        playing_ = true;
        cycleTime_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    if (dt <= 0.0f) return;
    glm::vec3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local velocities turn with the emitter, so world gravity is brought into its frame to keep
    // pulling down.
    if (!worldSpace && gravityModifier != 0.0f) g = glm::inverse(transform().rotation()) * g;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still advanced
            // in this step. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    float emitTime = dt;
    // Emits only for what is left of the cycle: with duration 5, cycleTime_ 4.75 and dt 0.5, a
    // rate of 20 adds 5 particles, not 10.
    if (!looping) emitTime = std::min(dt, std::max(0.0f, duration - cycleTime_));
    cycleTime_ += dt;
    // The fraction carries over between frames: a rate of 20 at dt 0.03125 adds 0.625, so the
    // first frame spawns none and the second, at 1.25, spawns one and keeps 0.25.
    emitDebt_ += std::max(emissionRate, 0.0f) * emitTime;
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        spawnOne();
    }
    if (!looping && cycleTime_ >= duration) playing_ = false;
    if (looping && duration > 0.0f && cycleTime_ >= duration) cycleTime_ = std::fmod(cycleTime_, duration);
}

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

glm::vec3 ParticleSystem::worldPositionOf(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

Bounds ParticleSystem::worldBounds() const {
    Bounds b;
    for (const Particle& p : particles_) {
        const glm::vec3 c = worldPositionOf(p);
        const float h = sizeOf(p) * 0.5f;
        b.encapsulate(c - glm::vec3(h));
        b.encapsulate(c + glm::vec3(h));
    }
    return b;
}

}  // namespace engine
