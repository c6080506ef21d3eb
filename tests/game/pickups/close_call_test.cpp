/*
 * Drives a tagged rider box through a trigger zone in a headless world and checks what the pass
 * does to the overtake count, the HUD message and the nitrous charge. Every test goes through
 * pass(), which puts the rider inside the zone, just beyond its end and then far away, so that the
 * physics reports the entry and the exit. The results are read from static counters on
 * GamePlayController and NitrousIndicator, and from the texts wired up in SetUp. Whether the
 * message is showing is part of the state: a visible one blocks the next count, so tests hide it
 * between passes that should count.
 */
#include "game/pickups/close_call.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"
#include "support/headless_world.h"

namespace game {
namespace {

// A zone 30 units long (z from -15 to 15) around a frozen vehicle, a rider whose collider we teleport
// through it, the HUD's close-call message and the nitrous display.
struct CloseCallTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    engine::GameObject* rider = nullptr;
    engine::GameObject* message = nullptr;
    engine::TextMesh* messageText = nullptr;
    engine::TextMesh* charge = nullptr;

    void SetUp() override {
        engine::World::BuildScope scope(h.world);
        auto& hud = h.world.createObject("hud");
        auto& ui = hud.addComponent<UIControl>();
        message = &h.world.createObject("message", &hud.transform());
        // Has to start hidden, since a message on show would keep the first overtake from
        // counting.
        message->setActive(false);
        messageText = &message->addComponent<engine::TextMesh>();
        ui.messageParent = *message;
        ui.coinMessageText = *messageText;
        auto& meter = h.world.createObject("nitrous");
        charge = &meter.addComponent<engine::TextMesh>();
        meter.addComponent<NitrousIndicator>().countDown = *charge;

        auto& car = h.world.createObject("car");
        // Frozen on all axes, the car neither falls nor gets pushed, and its child zone stays
        // where the distances in pass() expect it.
        car.addComponent<engine::Rigidbody>().setConstraints(engine::RigidbodyConstraints::FreezeAll);
        auto& zone = h.world.createObject("CloseCallZone", &car.transform());
        zone.addComponent<engine::BoxCollider>(glm::vec3(6.0f, 3.0f, 30.0f), glm::vec3(0.0f, 1.5f, 0.0f))
            .setIsTrigger(true);
        zone.addComponent<CloseCall>();

        rider = &h.world.createObject("rider");
        rider->setTag("Player");
        rider->transform().setPosition(outside());
        // Kinematic, so only moveRider() changes its position and gravity does not spoil the
        // measured lengths.
        rider->addComponent<engine::Rigidbody>().setIsKinematic(true);
        rider->addComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.0f, 1.5f), glm::vec3(0.0f, 0.5f, 0.0f));
    }

    // Clear of the zone on both axes: the zone reaches x 3 and z -15, the rider stands at x 30 and
    // z -40.
    static glm::vec3 outside() { return {30.0f, 0.0f, -40.0f}; }
    void moveRider(glm::vec3 to) {
        rider->transform().setPosition(to);
        h.frames(3);  // at least one physics step
    }
    // In `length` units before the point just past the zone's end (z 16: the rider's box starts at
    // 15.25), straight out to that point, then well away.
    void pass(float length) {
        // x 1 is well within the zone's half width of 3. A length of 25 starts at z -9, a length
        // of 3 at z 13, so both begin inside the zone.
        const glm::vec3 out{1.0f, 0.0f, 16.0f};
        moveRider(out - glm::vec3(0.0f, 0.0f, length));
        moveRider(out);
        moveRider(outside());
    }
};

TEST_F(CloseCallTest, APassLongerThanTwentyUnitsCountsAnOvertake) {
    struct Case {
        float length;
        int overtakes;
    };
    for (const Case c : {Case{20.0f, 0}, Case{20.5f, 1}}) {
        GamePlayController::overTakes = 0;
        message->setActive(false);
        pass(c.length);
        EXPECT_EQ(GamePlayController::overTakes, c.overtakes) << "pass of " << c.length;
        EXPECT_EQ(message->activeSelf(), c.overtakes == 1) << "pass of " << c.length;
    }
    EXPECT_EQ(messageText->text, "1");
}

// The pass made while the message shows is dropped, not saved up: after three passes the count is
// 2.
TEST_F(CloseCallTest, NoSecondCountWhileTheMessageIsStillShown) {
    pass(25.0f);
    pass(25.0f);
    EXPECT_EQ(GamePlayController::overTakes, 1);
    EXPECT_EQ(messageText->text, "1");
    message->setActive(false);  // the message's own time on screen is up
    pass(25.0f);
    EXPECT_EQ(GamePlayController::overTakes, 2);
    EXPECT_EQ(messageText->text, "2");
}

// The charge is compared with 100 before the point is added, so 99.5 ends at 100.5, above the
// limit, while 100 and 130 stay as they are. 100.5 shows as 100 because halves round to even.
TEST_F(CloseCallTest, EveryEntryTopsUpTheChargeBelowAHundredAndRefreshesTheDisplay) {
    struct Case {
        float before;
        float after;
        std::string shown;
    };
    const Case cases[] = {
        {50.0f, 51.0f, "051"}, {99.5f, 100.5f, "100"}, {100.0f, 100.0f, "100"}, {130.0f, 130.0f, "130"}};
    for (const Case& c : cases) {
        NitrousIndicator::NitrousCount = c.before;
        // A marker text: it has to be replaced even in the cases where the charge does not change.
        charge->text = "stale";
        pass(3.0f);  // a short pass: no overtake, the charge counts all the same
        EXPECT_EQ(NitrousIndicator::NitrousCount, c.after) << "from " << c.before;
        EXPECT_EQ(charge->text, c.shown) << "from " << c.before;
    }
    EXPECT_EQ(GamePlayController::overTakes, 0);
}

TEST_F(CloseCallTest, OnlyThePlayerCounts) {
    // The same 25 units count an overtake for a Player, so the tag alone makes the difference
    // here.
    rider->setTag("trafficCar");
    NitrousIndicator::NitrousCount = 40.0f;
    pass(25.0f);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 40.0f);
    EXPECT_EQ(GamePlayController::overTakes, 0);
    EXPECT_FALSE(message->activeSelf());
}

}  // namespace
}  // namespace game
