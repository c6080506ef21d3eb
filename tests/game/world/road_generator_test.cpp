// Road segments leapfrog on the player's entry into their trigger volume.
#include "game/world/road_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Links two road segments to each other and moves kinematic bodies in a headless world to check
// how the segments react. All but the last test teleport a body with rideTo, which steps one
// frame, then read the partner's z, its name or an armed state. Entering a segment shifts its
// partner by BlockDistance from where the partner stood and disarms the entered segment for half a
// second. The rider starts at -20, outside both triggers, and gets one frame there, so the first
// ride in is a fresh entry.
constexpr float kLength = 100.0f;

class RoadGeneratorTest : public ::testing::Test {
protected:
    testsupport::HeadlessWorld h;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* rider = nullptr;

    void SetUp() override {
        resetProcessState();
        a = &segment("A", 0.0f);
        b = &segment("B", kLength);
        // The links run both ways, so they can only be set once both segments exist.
        generator(*a).otherRoadBlock = *b;
        generator(*b).otherRoadBlock = *a;
        rider = &body("rider", "Player", {0.0f, 0.5f, -20.0f});
        h.frames(1);
    }
    // A segment's trigger sits at its start; its origin is the start.
    engine::GameObject& segment(const std::string& name, float z) {
        engine::World::BuildScope scope(h.world);
        engine::GameObject& g = h.world.createObject(name);
        g.transform().setPosition({0.0f, 0.0f, z});
        g.addComponent<engine::BoxCollider>(glm::vec3(10.0f, 4.0f, 2.0f), glm::vec3(0.0f, 2.0f, 1.0f))
            .setIsTrigger(true);
        // Two lengths carry the partner over both segments: B at 100 goes to 300, then A at 0 goes
        // to 200.
        g.addComponent<RoadGenerator>().BlockDistance = 2.0f * kLength;
        return g;
    }
    engine::GameObject& body(const std::string& name, const std::string& tag, glm::vec3 at) {
        engine::World::BuildScope scope(h.world);
        engine::GameObject& g = h.world.createObject(name);
        g.setTag(tag);
        g.transform().setPosition(at);
        // Kinematic, so gravity and contacts leave the body where rideTo put it.
        g.addComponent<engine::Rigidbody>().setIsKinematic(true);
        g.addComponent<engine::BoxCollider>(glm::vec3(0.7f, 1.0f, 2.0f));
        return g;
    }
    static RoadGenerator& generator(engine::GameObject& g) { return *g.getComponent<RoadGenerator>(); }
    // Puts the rider at z and lets one frame with exactly one physics step see it there.
    void rideTo(engine::GameObject& who, float z) {
        who.transform().setPosition({0.0f, 0.5f, z});
        h.frames(1, engine::Time::fixedDeltaTime);
    }
    float zOf(const engine::GameObject* g) const { return g->transform().position().z; }
};

TEST_F(RoadGeneratorTest, EachEntryMovesThePartnerAheadAndNamesIt) {
    // Read before the first entry, so the expected names do not depend on the counter's starting
    // value.
    const int first = RoadGenerator::nextRoadNumber();
    rideTo(*rider, 1.0f);  // into A's trigger
    EXPECT_FLOAT_EQ(zOf(b), 3.0f * kLength);
    EXPECT_EQ(b->name(), "road" + std::to_string(first));
    EXPECT_FALSE(generator(*a).armed());
    rideTo(*rider, 50.0f);
    rideTo(*rider, kLength * 3.0f + 1.0f);  // into B's trigger, now at 300
    EXPECT_FLOAT_EQ(zOf(a), 2.0f * kLength);
    EXPECT_EQ(a->name(), "road" + std::to_string(first + 1));
    EXPECT_EQ(RoadGenerator::nextRoadNumber(), first + 2);
}

TEST_F(RoadGeneratorTest, TwoEntriesWithinHalfASecondMoveThePartnerOnce) {
    rideTo(*rider, 1.0f);
    rideTo(*rider, -20.0f);  // out and in again at once
    // This second entry falls inside A's cooldown, so B stays at 300; the entry after the wait
    // takes it to 500.
    rideTo(*rider, 1.0f);
    EXPECT_FLOAT_EQ(zOf(b), 3.0f * kLength);
    h.seconds(0.5);
    EXPECT_TRUE(generator(*a).armed()) << "re-armed 0.5 s after the advance";
    rideTo(*rider, -20.0f);
    rideTo(*rider, 1.0f);
    EXPECT_FLOAT_EQ(zOf(b), 5.0f * kLength);
}

TEST_F(RoadGeneratorTest, OnlyThePlayerMovesTheRoad) {
    engine::GameObject& car = body("car", "trafficCar", {0.0f, 0.5f, -20.0f});
    h.frames(1);
    rideTo(car, 1.0f);
    EXPECT_FLOAT_EQ(zOf(b), kLength);
    // The car's entry left A armed, so this body can trigger it without waiting out a cooldown.
    engine::GameObject& tagged = body("other", "Player2", {0.0f, 0.5f, -20.0f});  // "contains" is enough
    h.frames(1);
    rideTo(tagged, 1.0f);
    EXPECT_FLOAT_EQ(zOf(b), 3.0f * kLength);
}

TEST_F(RoadGeneratorTest, AfterTheCrashACoolingSegmentStaysDisarmed) {
    rideTo(*rider, 1.0f);
    // Raised while A is still cooling down; the 2 s that follow are four times the usual wait, yet
    // A must not re-arm.
    playerBIKEControl::gameEnded.raise(nullptr);
    h.seconds(2.0);
    EXPECT_FALSE(generator(*a).armed());
    rideTo(*rider, -20.0f);
    rideTo(*rider, 1.0f);
    EXPECT_FLOAT_EQ(zOf(b), 3.0f * kLength);
    EXPECT_TRUE(generator(*b).armed()) << "a segment that was not cooling down is unaffected";
}

TEST_F(RoadGeneratorTest, ADisabledSegmentNoLongerListensForTheCrash) {
    // Taken after SetUp, so both segments are counted; comparing the difference ignores how many
    // other handlers exist.
    const size_t before = playerBIKEControl::gameEnded.handlerCount();
    a->setActive(false);
    EXPECT_EQ(playerBIKEControl::gameEnded.handlerCount(), before - 1);
}

}  // namespace
}  // namespace game
