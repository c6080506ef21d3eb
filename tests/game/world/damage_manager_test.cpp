/*
 * Checks how a vehicle takes damage, from single hits to real projectiles, and what its
 * destruction leaves behind. The fixture makes vehicles with chosen points and sounds, plus a bare
 * "Boom" template as the effect, so results can be read by counting objects, voices and log lines.
 * A destroyed vehicle stays in the world until the frame ends, which is why the tests step a frame
 * before asking whether it is gone. The count of destroyed cars is static and outlives each
 * vehicle, so expectations build up within a test.
 */
#include "game/world/damage_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_synth.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/player/ammunition.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Lands its hits during a frame, as the weapon's projectiles do.
struct Volley : engine::Behaviour {
    // A weak handle rather than a plain reference, since the target is destroyed while the volley
    // lives on.
    engine::Ref<DamageManager> target;
    std::vector<int> hits;
    void update() override {
        for (int damage : hits) target->ApplyDamage(damage);
        // Cleared so that the hits land in one frame only, not again in each following one.
        hits.clear();
    }
};

struct DamageManagerTest : ::testing::Test {
    testsupport::HeadlessWorld h;

    // Objects already marked for destruction are left out, even while they are still listed.
    int named(const std::string& name) const {
        int n = 0;
        for (const auto& o : h.world.objects()) n += o->name() == name && !o->isDestroyRequested();
        return n;
    }

    engine::Template boom{"Boom",
                          [](engine::World& w) -> engine::GameObject& { return w.createObject("Boom"); }};

    // Turned half way round and placed off the origin, so an effect that ignored the vehicle's
    // position or rotation would be noticed.
    DamageManager& vehicle(int hp, bool sounds = true, glm::vec3 at = {3.0f, 0.0f, 40.0f}) {
        auto& g = h.world.createObject("vehicle");
        g.transform().setPosition(at);
        g.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
        auto& d = g.addComponent<DamageManager>();
        d.HP = hp;
        d.Effect = boom;
        if (sounds)
            d.HitSound = {engine::SoundSynth::tone("hitA", 400.0f, 0.2f),
                          engine::SoundSynth::tone("hitB", 600.0f, 0.2f)};
        return d;
    }
};

TEST_F(DamageManagerTest, HitsUntilThePointsRunOut) {
    struct Case {
        int hp;
        std::vector<int> hits;
        int destroyedOnHit;  // 1-based; 0: survives
    };
    // In the second case 100 drops to 60, then 20, and the third 40 finishes it. In the third case
    // one point is left, which is enough to survive.
    const Case cases[] = {
        {100, {100}, 1},
        {100, {40, 40, 40}, 3},
        {100, {99}, 0},
        {-1, {50, 50}, 0},  // negative points: hits are ignored
    };
    // Runs on across the cases, as the static count does: 1, 2, 2, 2. The log lines checked at the
    // end carry the same running number.
    int expectedCount = 0;
    for (const Case& c : cases) {
        DamageManager& d = vehicle(c.hp);
        // Turns false once the object is gone, and can be asked safely when d no longer refers to
        // anything.
        engine::Ref<engine::GameObject> alive(d.gameObject());
        for (size_t i = 0; i < c.hits.size(); ++i) {
            d.ApplyDamage(c.hits[i]);
            h.frames(1);
            const bool gone = !alive;
            EXPECT_EQ(gone, c.destroyedOnHit != 0 && static_cast<int>(i) + 1 >= c.destroyedOnHit)
                << "HP " << c.hp << " after hit " << i + 1;
            // Any further hit would go through d, whose vehicle no longer exists.
            if (gone) break;
        }
        if (c.destroyedOnHit) ++expectedCount;
        EXPECT_EQ(DamageManager::destroyCars, expectedCount) << "HP " << c.hp;
        // Survivors are removed so that the next case starts without them.
        if (alive) h.world.destroy(*alive);
        h.frames(1);
    }
    EXPECT_EQ(h.log.count("enmy destroy1"), 1);
    EXPECT_EQ(h.log.count("enmy destroy2"), 1);
    EXPECT_FALSE(h.log.contains("enmy destroy3"));
}

TEST_F(DamageManagerTest, DestroyedOnceEvenWhenHitAgainBeforeItGoes) {
    // Three shots land in one frame; the first takes HP to exactly 0 and the object only goes at the
    // end of that frame.
    auto& volley = h.world.createObject("volley").addComponent<Volley>();
    volley.target = vehicle(100);
    // Points of exactly 0 are the edge case: they are not negative, so ignoring only negative
    // points would let the second hit destroy the vehicle again and count it twice.
    volley.hits = {100, 30, 30};
    h.frames(1);
    EXPECT_EQ(DamageManager::destroyCars, 1);
    EXPECT_EQ(named("Boom"), 1) << "one effect";
    EXPECT_EQ(named("vehicle"), 0);
    EXPECT_EQ(h.log.count("enmy destroy1"), 1);
}

TEST_F(DamageManagerTest, EffectTakesTheVehiclesPlace) {
    DamageManager& d = vehicle(10, true, {-6.06f, 0.0f, 123.0f});
    // Taken before the hit, because d is gone after the next frame.
    const glm::quat turn = d.transform().rotation();
    d.ApplyDamage(25);
    h.frames(1);
    engine::GameObject* effect = h.world.find("Boom");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), glm::vec3(-6.06f, 0.0f, 123.0f));
    // A quaternion and its negative describe the same turn, so the dot product may be 1 or -1; its
    // absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), turn)), 1.0f, 1e-6f);
}

TEST_F(DamageManagerTest, EachHitPlaysOneSoundUnlessThereAreNone) {
    struct Case {
        bool sounds;
        int voicesAfterTwoHits;
    };
    for (const Case c : {Case{true, 2}, Case{false, 0}}) {
        DamageManager& d = vehicle(100, c.sounds);
        // Voices are compared with the count just before the hits, so sounds left from the
        // previous case do not matter. No frame runs in between that could end one.
        const int before = h.audio.voiceCount();
        d.ApplyDamage(10);
        d.ApplyDamage(10);
        EXPECT_EQ(h.audio.voiceCount() - before, c.voicesAfterTwoHits) << "sounds " << c.sounds;
        EXPECT_EQ(d.HP, 80) << "silent or not, the hits count";
        h.world.destroy(d.gameObject());
        h.frames(30);
    }
}

TEST_F(DamageManagerTest, TheWeaponsShotsReachIt) {
    auto& bike = h.world.createObject("bike");
    bike.addComponent<engine::Rigidbody>().setUseGravity(false);
    bike.addComponent<engine::BoxCollider>();
    auto& gun = bike.addComponent<engine::WeaponLauncher>();
    // Two shots of 25 use up exactly the 50 points, and the two rounds loaded below are just
    // enough.
    gun.damage = 25;
    DamageManager& d = vehicle(50, true, {0.0f, 0.0f, 30.0f});
    // Frozen so that a projectile's push cannot move the target out of the line of fire.
    d.gameObject().addComponent<engine::Rigidbody>().setConstraints(engine::RigidbodyConstraints::FreezeAll);
    d.gameObject().addComponent<engine::BoxCollider>(glm::vec3(2.0f, 2.0f, 4.0f));
    engine::Ref<engine::GameObject> alive(d.gameObject());
    *gun.ammunition = 2;
    ASSERT_TRUE(gun.shoot());
    // Time for the shot to cover the distance to the vehicle, and for the launcher to be ready to
    // fire again.
    h.seconds(0.3);
    ASSERT_TRUE(gun.shoot());
    h.seconds(0.3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(DamageManager::destroyCars, 1);
}

TEST_F(DamageManagerTest, TheCountRestartsWithEachRun) {
    vehicle(1).ApplyDamage(1);
    h.frames(1);
    ASSERT_EQ(DamageManager::destroyCars, 1);
    DamageManager::resetRunCount();  // the race controller's run start
    vehicle(1).ApplyDamage(1);
    h.frames(1);
    EXPECT_EQ(DamageManager::destroyCars, 1) << "the second run pays only for its own vehicle";
    // Both runs log number 1: the log numbering restarts along with the count.
    EXPECT_EQ(h.log.count("enmy destroy1"), 2);
}

}  // namespace
}  // namespace game
