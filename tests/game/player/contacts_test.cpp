// The bike's contacts: pickups, the crash in its fifteen steps, the tumble and the magnet's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/hud/sound_controller.h"
#include "game/pickups/coin_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/pickup_templates.h"

namespace game {
namespace {

// Receives the message a crash sends to the vehicle it hit.
struct StopCarProbe : engine::Behaviour {
    int stops = 0;
    StopCarProbe() {
        // The crash sends its message by name, so the probe has to register exactly "StopCar" to
        // count it.
        registerCall("StopCar", [this] { ++stops; });
    }
};

// Each test gets its own rig with a started bike at x = -4. touch and hit make a contact by
// calling the bike's handlers themselves, which gives an exact moment and an immediate result;
// tests that place things in the bike's path let the physics make the contact instead.
class Contacts : public ::testing::Test {
protected:
    testsupport::RaceRig rig;
    // Bound to the rig's world, so it has to be declared after rig: members are initialised in
    // declaration order.
    engine::World& world = rig.h.world;
    playerBIKEControl* bike = nullptr;

    void SetUp() override {
        rig.sound->BgSoundsObj->setActive(true);
        bike = &rig.spawnBike(0, {-4.0f, 0.0f, 0.0f});
        rig.h.frames(1);
    }

    // The default place is more than 100 units to the side of the bike, so a pickup there is
    // reached through touch and not by riding into it.
    engine::GameObject& spawn(const engine::Template& t, const glm::vec3& at = {100.0f, 0.0f, 0.0f}) {
        return world.instantiate(t, at);
    }
    // The handler runs before touch returns, so counters and events can be checked at once. A used
    // pickup is looked for a frame later, when its removal has gone through.
    void touch(engine::GameObject& pickup) {
        bike->onTriggerEnter(engine::require(pickup.getComponent<engine::Collider>(), "pickup collider"));
    }
    engine::GameObject& obstacle(const std::string& tag, const glm::vec3& at = {100.0f, 0.0f, 50.0f}) {
        engine::GameObject& o = world.createObject("Obstacle");
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>(glm::vec3(2.0f));
        o.addComponent<StopCarProbe>();
        return o;
    }
    void hit(engine::GameObject& other) {
        engine::Collision c;
        c.collider = other.getComponent<engine::Collider>();
        c.gameObject = &other;
        bike->onCollisionEnter(c);
    }
    engine::Rigidbody& body() const { return *bike->gameObject().getComponent<engine::Rigidbody>(); }
    engine::Collider& ownCollider() const { return *bike->gameObject().getComponent<engine::Collider>(); }
    bool playing(const engine::Ref<engine::AudioSource>& s) const { return s && s->isPlaying(); }
    bool effectPlaying() const {
        return playing(rig.sound->audioSources.at(0)) || playing(rig.sound->audioSources.at(1));
    }
};

TEST_F(Contacts, RidingThroughACoinLineCountsEachCoinOnceAndEachFliesInAndFeedsTheNitrous) {
    NitrousIndicator::NitrousCount = 10.0f;
    const glm::vec3 p = bike->transform().position();
    spawn(coinGroupTemplate(CoinPattern::Line), p + glm::vec3(0.0f, 3.0f, 4.0f));  // six coins, 4 apart
    rig.h.seconds(1.0);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 6);
    EXPECT_TRUE(world.findGameObjectsWithTag("coin").empty()) << "all flew in and were absorbed";
    // Six coins at 0.3 each take the charge from 10 to 11.8; the tolerance covers the rounding of
    // the repeated float additions.
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 10.0f + 6 * 0.3f, 1e-4f);
}

TEST_F(Contacts, ACoinsColliderGoesAtItsFirstTouchSoStayingInsideCountsNothingMore) {
    // At this distance the coin is still on its way after a frame, so its components can be looked
    // up once the collider has gone.
    engine::GameObject& group =
        spawn(coinGroupTemplate(CoinPattern::Line), {100.0f, 3.0f, 300.0f});  // far ahead
    engine::GameObject& coin = group.transform().child(0).gameObject();
    touch(coin);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 1);
    EXPECT_TRUE(coin.getComponent<coinControl>()->moveToPlayer);
    rig.h.frames(1);
    EXPECT_EQ(coin.getComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(coin.getComponent<coinControl>()->box.get(), nullptr);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 1);
}

TEST_F(Contacts, MagnetTimeIsTheTemplateTimePlusTheStoredMagnetCount) {
    struct Case {
        std::optional<int> stored;
        double offAfter;
    };
    // The store is not cleared between the passes, so the case without a stored count has to run
    // first. The template time is 3 seconds: nothing stored gives 3, a stored 2 gives 5.
    for (const Case& c : {Case{std::nullopt, 3.0}, Case{2, 5.0}}) {
        SCOPED_TRACE(c.offAfter);
        if (c.stored) keys::set(rig.h.store, keys::MagnetCount, *c.stored);
        std::vector<double> ons, offs;
        playerBIKEControl::switchOnMagnetPower.add(
            this, [&](const void*, const engine::EventArgs&) { ons.push_back(world.time().time); });
        playerBIKEControl::switchOFFMagnetPower.add(
            this, [&](const void*, const engine::EventArgs&) { offs.push_back(world.time().time); });
        engine::Ref<engine::GameObject> magnet = spawn(magnetTemplate());
        const double t0 = world.time().time;
        touch(*magnet);
        EXPECT_EQ(ons.size(), 1u);
        rig.h.frames(1);
        EXPECT_FALSE(magnet) << "the pickup is used up";
        rig.h.seconds(c.offAfter + 0.5);
        ASSERT_EQ(offs.size(), 1u);
        EXPECT_NEAR(offs[0] - t0, c.offAfter, 1.5 / 60.0);
        // The handlers hold references to this pass's vectors and must be removed before those go
        // out of scope.
        playerBIKEControl::switchOnMagnetPower.remove(this);
        playerBIKEControl::switchOFFMagnetPower.remove(this);
    }
}

// Each magnet runs its own time from its own touch: the first, at 0 s, ends at 3 s, and the
// second, at 2 s, ends at 5 s. The first end is raised although the second magnet is still
// running.
TEST_F(Contacts, ASecondMagnetDoesNotPostponeTheFirstOnesEnd) {
    std::vector<double> offs;
    playerBIKEControl::switchOFFMagnetPower.add(
        this, [&](const void*, const engine::EventArgs&) { offs.push_back(world.time().time); });
    const double t0 = world.time().time;
    touch(spawn(magnetTemplate()));
    rig.h.seconds(2.0);
    touch(spawn(magnetTemplate()));
    rig.h.seconds(4.0);
    ASSERT_EQ(offs.size(), 2u);
    EXPECT_NEAR(offs[0] - t0, 3.0, 1.5 / 60.0);
    EXPECT_NEAR(offs[1] - t0, 5.0, 2.5 / 60.0);
    playerBIKEControl::switchOFFMagnetPower.remove(this);
}

TEST_F(Contacts, InstantNitrousAddsThirtyWhateverTheChargeAndAmmunitionAddsTwenty) {
    // 95 goes to 125, so the charge is not capped at 100 here, and 0.5 goes to 30.5. The countdown
    // text is already updated when touch returns.
    for (float charge : {95.0f, 0.5f}) {
        NitrousIndicator::NitrousCount = charge;
        engine::Ref<engine::GameObject> bottle = spawn(instantNitrousTemplate());
        touch(*bottle);
        EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, charge + 30.0f);
        EXPECT_EQ(rig.hudObjects.nitrous->countDown->text, NitrousIndicator::chargeText(charge + 30.0f));
        EXPECT_TRUE(effectPlaying()) << "the power-up sound";
        rig.h.frames(1);
        EXPECT_FALSE(bottle);
    }
    Ammunition::sharedAmmo() = 4;
    engine::Ref<engine::GameObject> crate = spawn(ammunitionTemplate());
    touch(*crate);
    EXPECT_EQ(Ammunition::sharedAmmo(), 24);
    rig.h.frames(1);
    EXPECT_FALSE(crate);
}

TEST_F(Contacts, OnlyTrafficAndBarrierTagsCrashTheBike) {
    struct Case {
        const char* tag;
        bool crashes;
    };
    // The tag needs to contain "trafficCar" or "Barrier", and case counts: "trafficCar3" and
    // "RoadBarrier" crash the bike, "barrier" does not.
    for (const Case& c : {Case{"trafficCar", true}, Case{"trafficCar3", true}, Case{"RoadBarrier", true},
                          Case{"barrier", false}, Case{"Untagged", false}, Case{"coin", false}}) {
        SCOPED_TRACE(c.tag);
        Contacts::TearDown();
        // The passes share one rig, and a crash leaves isGameEnded set and the bike dead. Without
        // fresh run state and a fresh bike, the tags that must not crash would fail after those
        // that do.
        resetRunState();
        world.destroy(bike->gameObject());
        bike = &rig.spawnBike(0, {-4.0f, 0.0f, 0.0f});
        rig.h.frames(1);
        hit(obstacle(c.tag));
        EXPECT_EQ(GamePlayController::isGameEnded, c.crashes);
        EXPECT_EQ(bike->currentState == playerBIKEControl::Playerdead, c.crashes);
    }
}

TEST_F(Contacts, TheCrashRunsItsStepsInOrderWithTheGameEndedHandlersInsideIt) {
    rig.enableHudInput(true);  // the HUD reacts to the event too
    engine::GameObject& barrier = obstacle("Barrier");
    // The speed, and the multiplier below, start away from their values after a crash, so the zero
    // and the 1 seen later must come from the crash.
    body().setVelocity({0.0f, 0.0f, 66.0f});
    playerBIKEControl::isDoubleSpeed = 2.0f;
    bike->isUsingNitrous = false;

    // Values copied at the moment the event is raised. The crash goes on changing them afterwards,
    // so this copy is what separates the steps before the event from those after it.
    struct Seen {
        bool ended, solid, fractured, live, colliderOn, crashSound, hudHidden;
        float multiplier, carSpeed, wheelSpeed, turnSpeed, velocity;
        int stops;
    };
    std::optional<Seen> seen;
    // Handlers run in the order they were added, and enableHudInput came first, so the pause
    // button's state is already the HUD's doing here.
    playerBIKEControl::gameEnded.add(this, [&](const void*, const engine::EventArgs&) {
        seen = Seen{GamePlayController::isGameEnded,
                    bike->BodySolid->activeSelf(),
                    bike->BodyFractured->activeSelf(),
                    bike->currentState == playerBIKEControl::playerLive,
                    ownCollider().enabled(),
                    effectPlaying(),
                    !rig.hud->pauseButton->activeSelf(),
                    playerBIKEControl::isDoubleSpeed,
                    bike->carSpeed,
                    bike->wheelSpeed,
                    bike->turnSpeed,
                    glm::length(body().velocity()),
                    barrier.getComponent<StopCarProbe>()->stops};
    });
    hit(barrier);

    ASSERT_TRUE(seen) << "the event is raised inside the crash";
    EXPECT_TRUE(seen->ended);
    EXPECT_FALSE(seen->solid);
    EXPECT_TRUE(seen->fractured);
    EXPECT_FLOAT_EQ(seen->multiplier, 1.0f);
    EXPECT_EQ(seen->carSpeed, 0.0f);
    EXPECT_EQ(seen->wheelSpeed, 0.0f);
    EXPECT_EQ(seen->turnSpeed, 0.0f);
    EXPECT_EQ(seen->velocity, 0.0f);
    EXPECT_TRUE(seen->hudHidden) << "the HUD's handler, added earlier, already ran";
    // Not yet: the steps after the event.
    EXPECT_FALSE(seen->crashSound);
    EXPECT_EQ(seen->stops, 0);
    EXPECT_TRUE(seen->live);
    EXPECT_TRUE(seen->colliderOn);

    EXPECT_TRUE(effectPlaying()) << "the crash sound";
    for (auto* s : rig.sound->BgSoundsObj->getComponents<engine::AudioSource>()) EXPECT_EQ(s->volume, 0.0f);
    EXPECT_FALSE(rig.sound->boostAudioControl->enabled());
    EXPECT_TRUE(engine::hasAll(body().constraints(), engine::RigidbodyConstraints::FreezeAll));
    EXPECT_EQ(barrier.getComponent<StopCarProbe>()->stops, 1);
    EXPECT_EQ(bike->currentState, playerBIKEControl::Playerdead);
    EXPECT_FALSE(ownCollider().enabled());

    // The hit vehicle ends turned to -25, 0 or 25 degrees.
    rig.h.seconds(1.2);
    // For a turn about y alone, y is the sine and w the cosine of half the angle, so twice the
    // atan2 gives the yaw: y = 0.216 and w = 0.976 give 25 degrees.
    const float yaw =
        glm::degrees(2.0f * std::atan2(barrier.transform().rotation().y, barrier.transform().rotation().w));
    EXPECT_TRUE(std::abs(yaw + 25.0f) < 0.5f || std::abs(yaw) < 0.5f || std::abs(yaw - 25.0f) < 0.5f) << yaw;
    playerBIKEControl::gameEnded.remove(this);
}

// The crash turns the bike's collider off, but hit and touch call the handlers directly. What is
// tested is therefore that the handlers themselves ignore contacts once the state is Playerdead.
TEST_F(Contacts, NothingReachesTheBikeAfterItsCrash) {
    hit(obstacle("trafficCar"));
    ASSERT_EQ(bike->currentState, playerBIKEControl::Playerdead);
    GamePlayController::isGameEnded = false;  // a second crash would set it again
    engine::GameObject& second = obstacle("Barrier");
    hit(second);
    EXPECT_EQ(second.getComponent<StopCarProbe>()->stops, 0);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    touch(spawn(coinGroupTemplate(CoinPattern::Line)).transform().child(0).gameObject());
    Ammunition::sharedAmmo() = 0;
    touch(spawn(ammunitionTemplate()));
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    EXPECT_EQ(Ammunition::sharedAmmo(), 0);
}

TEST_F(Contacts, ACrashIntoABarrierOnTheRoadEndsTheRunThroughPhysics) {
    const glm::vec3 p = bike->transform().position();
    engine::GameObject& barrier = obstacle("Barrier", p + glm::vec3(0.0f, 1.0f, 12.0f));
    ASSERT_TRUE(rig.h.until([&] { return bike->currentState == playerBIKEControl::Playerdead; }, 120));
    EXPECT_TRUE(GamePlayController::isGameEnded);
    EXPECT_EQ(barrier.getComponent<StopCarProbe>()->stops, 1);
}

// A crash leaves sparks and debris where the bike's nose met the barrier; they stay there while the
// bike tumbles on, and a second event raised later throws nothing more.
TEST_F(Contacts, ACrashThrowsSparksAndDebrisAtTheBikesNose) {
    const glm::vec3 p = bike->transform().position();
    obstacle("Barrier", p + glm::vec3(0.0f, 1.0f, 12.0f));
    ASSERT_TRUE(rig.h.until([&] { return bike->currentState == playerBIKEControl::Playerdead; }, 120));
    const glm::vec3 crashedAt = bike->transform().position();
    rig.h.frames(3);
    for (const char* name : {"CrashSparks", "CrashDebris"}) {
        SCOPED_TRACE(name);
        engine::ParticleSystem* ps = nullptr;
        bike->gameObject().visit(true, [&](engine::GameObject& g) {
            if (g.name() == name) ps = g.getComponent<engine::ParticleSystem>();
            return ps == nullptr;
        });
        ASSERT_NE(ps, nullptr);
        ASSERT_GT(ps->particleCount(), 10);
        for (const engine::Particle& part : ps->particles()) {
            const glm::vec3 at = ps->worldPositionOf(part);
            EXPECT_LT(glm::length(glm::vec2(at.x, at.z) - glm::vec2(crashedAt.x, crashedAt.z)), 8.0f);
        }
    }
    // This counts every subscriber, so the zero also relies on the test adding none itself.
    EXPECT_EQ(playerBIKEControl::gameEnded.handlerCount(), 0u) << "the burst was once";
}

// The offset is in world axes with the bike's own position taken out, so only the tumble's
// movement is left.
glm::vec3 anchorOffset(const playerBIKEControl& b) {
    return b.backAnchor->position() - b.transform().position();
}

// The end pose is mirrored by rotateDir: with 1 the anchor ends at (10, 0, 40), turned by 50 and
// 70 degrees about y and z; with -1 it ends at (-10, 0, 40), turned by -50 and -70.
TEST_F(Contacts, WithoutBoostTheBikeTumblesSidewaysOnce) {
    bike->isUsingNitrous = false;
    hit(obstacle("trafficCar"));
    const float d = bike->rotateDir;
    rig.h.seconds(2.2);
    const glm::vec3 offset = anchorOffset(*bike);
    EXPECT_NEAR(offset.x, 10.0f * d, 0.05f);
    EXPECT_NEAR(offset.y, 0.0f, 0.05f);
    EXPECT_NEAR(offset.z, 40.0f, 0.05f);
    const glm::quat want = engine::Transform::euler({0.0f, 50.0f * d, 70.0f * d});
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 means within about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(bike->backAnchor->rotation(), want)), 0.9999f);
    EXPECT_FALSE(bike->isbikefalldown);
}

TEST_F(Contacts, ABoostCrashFlipsThenComesDownIntoTheOrdinaryTumble) {
    bike->isUsingNitrous = true;  // boosting in the chase view when it hits
    hit(obstacle("trafficCar"));
    const float d = bike->rotateDir;
    rig.h.seconds(0.2);
    // In a turn over x, up().y is the cosine of the angle, so a value below -0.5 means more than
    // 120 degrees from upright.
    EXPECT_LT(bike->backAnchor->up().y, -0.5f) << "well into the flip over x";
    EXPECT_GT(anchorOffset(*bike).y, 5.0f) << "rising";
    EXPECT_TRUE(bike->isUsingNitrous);
    // Now 0.35 s after the hit, a few frames past the landing at 0.3 s, which leaves time for the
    // frame that starts the tumble.
    rig.h.seconds(0.15);
    EXPECT_FALSE(bike->isUsingNitrous) << "brought to the ground at 0.3 s";
    EXPECT_FALSE(bike->isbikefalldown) << "and the ordinary tumble started the frame after";
    rig.h.seconds(2.2);
    const glm::vec3 offset = anchorOffset(*bike);
    EXPECT_NEAR(offset.x, 10.0f * d, 0.05f);
    EXPECT_NEAR(offset.y, 0.0f, 0.05f);
    EXPECT_NEAR(offset.z, 40.0f, 0.05f);
    const glm::quat want = engine::Transform::euler({0.0f, 50.0f * d, 70.0f * d});
    EXPECT_GT(std::abs(glm::dot(bike->backAnchor->rotation(), want)), 0.9999f);
}

}  // namespace
}  // namespace game
