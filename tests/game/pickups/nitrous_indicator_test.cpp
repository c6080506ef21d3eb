/*
 * Checks the life of the nitrous charge: how it starts from the store, how it is written as text,
 * how a burning boost spends it and when the boost ends. NitrousRig builds an indicator and its
 * counter in a headless world; build() must come before burn(), which writes through the indicator
 * pointer. The charge and the speed multiplier are static and outlive a world, so each rig resets
 * the process state before anything is built. Expected values follow from frames of a sixtieth of
 * a second.
 */
#include "game/pickups/nitrous_indicator.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/render/text_mesh.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "support/headless_world.h"

namespace game {
namespace {

// An indicator with its counter text, on its own (no HUD): the store is filled before it wakes.
struct NitrousRig {
    testsupport::HeadlessWorld h;
    NitrousIndicator* indicator = nullptr;
    engine::TextMesh* counter = nullptr;

    NitrousRig() { resetProcessState(); }
    // Without a value the key is left unset, which is the case of a player who never bought any.
    void build(std::optional<int> stored = std::nullopt) {
        if (stored) keys::set(h.store, keys::NitrousCount, *stored);
        engine::World::BuildScope scope(h.world);
        counter = &h.world.createObject("count").addComponent<engine::TextMesh>();
        indicator = &h.world.createObject("nitrous").addComponent<NitrousIndicator>();
        indicator->countDown = counter;
    }
    void burn(float charge) {
        NitrousIndicator::NitrousCount = charge;
        indicator->isNitrousOn = true;
    }
};

// Gives each TEST_F a fresh rig. The test of the starting charge makes its own instead, as it
// needs one for every case.
struct NitrousTest : ::testing::Test, NitrousRig {};

// The stored count is limited first and the ten added after: 25 gives 35, -50 becomes 0 and gives
// 10. 2147483638 becomes 100 and gives 110; ten added to the raw value would pass the largest
// 32-bit int.
TEST(NitrousStart, TheRaceStartsFromTheStoredPurchasesPlusTen) {
    struct Case {
        std::optional<int> stored;
        float charge;
        const char* shown;
    };
    // A stored count outside 0..100 reads as the nearest end (no overflow adding the ten).
    for (const Case& c : {Case{std::nullopt, 10.0f, "010"}, Case{25, 35.0f, "035"},
                          Case{2147483638, 110.0f, "110"}, Case{-50, 10.0f, "010"}}) {
        NitrousRig t;
        t.build(c.stored);
        EXPECT_EQ(NitrousIndicator::Static.get(), t.indicator);
        EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, c.charge);
        EXPECT_EQ(t.counter->text, c.shown);
    }
}

// 10.5 goes down to 10 and 11.5 up to 12, each to its even neighbour. Three digits are a minimum
// width, so 1234 is not cut.
TEST(NitrousText, RoundsHalvesToEvenAndPadsToThreeDigits) {
    struct Case {
        float charge;
        const char* text;
    };
    for (const Case& c : {Case{10.0f, "010"}, Case{10.5f, "010"}, Case{11.5f, "012"}, Case{100.5f, "100"},
                          Case{125.0f, "125"}, Case{0.0f, "000"}, Case{99.4f, "099"}, Case{1234.0f, "1234"}})
        EXPECT_EQ(NitrousIndicator::chargeText(c.charge), c.text) << c.charge;
}

TEST_F(NitrousTest, ABurningBoostHoldsTheMultiplierAndClampsTheChargeWhileOffFramesLeaveItAbove100) {
    build();
    NitrousIndicator::NitrousCount = 130.0f;  // after a +30 pickup
    h.frames(3);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 130.0f) << "nothing clamps while the boost is off";
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);

    indicator->isNitrousOn = true;
    h.frames(1);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, NitrousIndicator::kBoostMultiplier);
    // The limit applies after the frame's spending: 130 less a twelfth is still above 100 and ends
    // at exactly 100. The other way round it would read about 99.92.
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 100.0f);
    EXPECT_EQ(counter->text, "100");
    EXPECT_TRUE(indicator->isNitrousOn);
}

TEST_F(NitrousTest, TheBoostSpendsItsRatePerSecondOfGameTimeAndAPauseHoldsIt) {
    build();
    indicator->nitrousDecrementSpeed = 6.0f;
    burn(50.0f);
    h.frames(30);  // half a second
    // 6 a second for half a second spends 3. The tolerance covers the rounding of thirty small
    // subtractions.
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 47.0f, 1e-3f);
    EXPECT_EQ(counter->text, "047");

    h.world.setTimeScale(0.0);
    h.frames(30);
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 47.0f, 1e-3f);
    EXPECT_TRUE(indicator->isNitrousOn);
}

TEST_F(NitrousTest, AtOrBelowOneTheBoostEndsInTheFrameThatShowsIt) {
    build();
    burn(1.04f);  // 5 a second: the first frame takes it below 1
    // Set by hand to a boosted value, so that the 1 expected below proves the ending boost put it
    // back.
    playerBIKEControl::isDoubleSpeed = 2.0f;
    h.frames(1);
    EXPECT_FALSE(indicator->isNitrousOn);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    EXPECT_GE(NitrousIndicator::NitrousCount, 0.0f);
    // 1.04 less 5/60 is about 0.957: low enough to end the boost, yet rounded to 1 on the display.
    EXPECT_EQ(counter->text, "001");

    // Refreshing the display at exactly 1 ends a boost too.
    burn(1.0f);
    // Called without running a frame, so the refresh itself has to end the boost.
    indicator->UpdateNitrousDisplay();
    EXPECT_FALSE(indicator->isNitrousOn);
}

TEST_F(NitrousTest, TheChargeNeverGoesBelowZero) {
    build();
    // One frame would spend about 167 of the 80 there are, leaving -87 without the lower limit.
    indicator->nitrousDecrementSpeed = 10000.0f;
    burn(80.0f);
    h.frames(1);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 0.0f);
    EXPECT_FALSE(indicator->isNitrousOn);
}

}  // namespace
}  // namespace game
