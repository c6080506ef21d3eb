#pragma once
// Simple CPU particles drawn as camera-facing billboards. The ParticleService advances every live
// system once a frame with the scaled delta time, so pauses hold them; a process that draws nothing
// can switch that off (setSimulated). Storage is reserved once (maxParticles): emitting never allocates.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world space, or local to the emitter when worldSpace is false
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    // ---- emission
    float emissionRate = 20.0f;  // particles per second while emitting
    float duration = 5.0f;       // one cycle; a non-looping system stops emitting after it
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 200;
    // ---- shape: a cone around `direction` (local space) from a sphere of shapeRadius
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float coneAngle = 25.0f;  // degrees from the direction
    float shapeRadius = 0.0f;
    // ---- particles
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    float endSize = 0.5f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;  // x 9.81 units/s^2 downward
    bool worldSpace = true;        // particles stay where they were emitted when the emitter moves
    // ---- drawing
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    bool additive = false;
    std::uint32_t seed = 1;

    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clearParticles is set.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    void emit(int count);  // right now, playing or not
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Colour and size of a particle at its age.
    glm::vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    glm::vec3 worldPositionOf(const Particle& p) const;
    Bounds worldBounds() const;  // of the live particles (empty with none)

    // Advances by dt seconds (the ParticleService calls this each frame).
    void simulate(float dt);
    // Particles are only drawn, never read by a rule: a process that draws nothing (headless) turns
    // their simulation off, and the ParticleService then leaves them where they are. On by default.
    static void setSimulated(bool on);
    static bool simulated();

protected:
    void internalAwake() override;
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    void spawnOne();
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    bool controlled_ = false;  // play/stop called since the last enable
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 0;
    int registrySlot_ = -1;
};

}  // namespace engine
