/*
 * Builds an explosion from three one-shot particle systems: fire on the root, smoke and sparks on
 * children slightly above it. They share the settings made by burst and differ in spread, speed,
 * size and colour. The root holds the effect behaviour, starts the effect through a tween and is
 * scheduled for removal as soon as it is made, so whoever creates a copy has nothing to clean up.
 */
#include "game/templates/traffic_explosion.h"

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/hud/effect_behaviour.h"

namespace game {

namespace {

// Rate times seconds gives the particle count, and max must not lie below it or the burst is cut
// short. The fire makes 500 * 0.15 = 75 of 90, the smoke 45 * 0.8 = 36 of 50, and the sparks 400 *
// 0.1 = 40 of 40.
engine::ParticleSystem& burst(engine::GameObject& g, float seconds, float rate, int max) {
    auto& p = g.addComponent<engine::ParticleSystem>();
    p.looping = false;
    p.playOnAwake = true;
    p.duration = seconds;
    p.emissionRate = rate;
    p.maxParticles = max;
    return p;
}

}  // namespace

engine::Template explosionTemplate() {
    return {"Explosion", [](engine::World& world) -> engine::GameObject& {
                engine::GameObject& root = world.createObject("Explosion");
                engine::ParticleSystem& fire = burst(root, 0.15f, 500.0f, 90);
                fire.direction = {0.0f, 1.0f, 0.0f};
                fire.coneAngle = 80.0f;
                fire.shapeRadius = 1.0f;
                fire.startLifetime = 0.7f;
                fire.startSpeed = 7.0f;
                fire.startSize = 2.2f;
                fire.endSize = 4.0f;
                fire.startColor = engine::rgb(0xffd36b);
                // Zero alpha at the end lets particles fade out instead of vanishing at full
                // strength.
                fire.endColor = engine::rgb(0xc0300a, 0.0f);
                fire.additive = true;
                fire.seed = 41;

                engine::GameObject& smoke = world.createObject("Smoke", &root.transform());
                smoke.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
                engine::ParticleSystem& puff = burst(smoke, 0.8f, 45.0f, 50);
                // A much narrower cone than the fire's 80 degrees, so the smoke rises as a column.
                puff.coneAngle = 25.0f;
                puff.shapeRadius = 0.8f;
                puff.startLifetime = 1.8f;
                puff.startSpeed = 4.0f;
                puff.startSize = 1.6f;
                puff.endSize = 5.0f;
                puff.startColor = engine::rgb(0x3a3633, 0.8f);
                puff.endColor = engine::rgb(0x77716b, 0.0f);
                puff.seed = 43;

                engine::GameObject& sparks = world.createObject("Sparks", &root.transform());
                sparks.transform().setLocalPosition({0.0f, 0.8f, 0.0f});
                engine::ParticleSystem& bits = burst(sparks, 0.1f, 400.0f, 40);
                bits.coneAngle = 70.0f;
                bits.startLifetime = 1.0f;
                bits.startSpeed = 14.0f;
                bits.startSize = 0.25f;
                bits.endSize = 0.1f;
                bits.gravityModifier = 1.5f;
                bits.startColor = engine::rgb(0xfff0b0);
                bits.endColor = engine::rgb(0xff7a1a, 0.0f);
                bits.additive = true;
                bits.seed = 47;

                // An effect object: it wakes quiet, wherever a copy is made, and the template plays it
                // once, in the tween pass of its first frame, when it stands where it was created.
                root.addComponent<EffectBehaviour>();
                // The tween holds a Ref and tests it before use, since the object may be gone by
                // the time the callback runs.
                const engine::Ref<engine::ParticleSystem> effect = fire;
                engine::Tweens::value(root, 0.0f, 1.0f, 0.0).onComplete([effect] {
                    if (effect) effect->play(true);
                });

                // The smoke lasts longest: its last puff appears at 0.8 s and lives 1.8 s, so it
                // ends at 2.6 s, before the 3 s are up. Longer durations or lifetimes above need a
                // larger constant.
                world.destroy(root, kExplosionLifetime);
                return root;
            }};
}

}  // namespace game
