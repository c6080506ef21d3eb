/*
 * Checks how buying an upgrade step changes a bike's saved tables and the coin balance. The
 * configuration, the wallet and the tests all work on the store inside the headless world: a test
 * plants a balance or a damaged entry, asks for a step and reads the text back. An accepted step
 * moves a value triple, a level and a price, and is paid through the wallet, so the tables and a
 * started wallet must exist first. Refusals are shown by comparing snapshots. Value keys number
 * the bikes from 1, level and price keys from 0, so bike 0 uses BikeSpeed1 and bikeupdate0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/core/failure.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/progress_test_world.h"
#include "game/progress/saved_keys.h"
#include "game/progress/total_coins.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using Stat = BikeConfiguration::Stat;

// A headless world with the first-run tables written and a started wallet holding `coins`.
class UpgradeTest : public testing::StaticsGuard {
protected:
    // The order counts: the guard goes first, then the first-run tables are written, then a frame
    // starts the wallet. Without a wallet a step throws instead of paying.
    void SetUp() override {
        testing::StaticsGuard::SetUp();
        config.Initialization();
        buildWalletLabel(h.world, nullptr, glm::vec3(0.0f));
        h.frames(1);
    }
    // Writes the store directly and bypasses the wallet, whose own total is brought up to date by
    // the next payment.
    void setCoins(int coins) { h.store.setInt("TotalCoins", coins); }
    int coins() const { return h.store.getInt("TotalCoins"); }
    std::string text(const char* key) const { return h.store.getString(key); }
    void step(Stat stat, int bike) {
        if (stat == Stat::Speed) config.UpdateBikeSpeed(bike);
        if (stat == Stat::Brake) config.UpdateBikeBrake(bike);
        if (stat == Stat::Handling) config.UpdateBikeHandling(bike);
    }
    // Every entry of the store as text, to show that a refused step wrote nothing.
    std::map<std::string, std::string> snapshot() const {
        // An entry kept as an integer, such as TotalCoins, is read through the fallback as its
        // number in text. Absent keys are left out, so a newly written one also shows as a
        // difference, provided allKeyNames() lists it.
        std::map<std::string, std::string> all;
        for (std::string_view key : keys::allKeyNames()) {
            const std::string k(key);
            if (h.store.hasKey(k)) all[k] = h.store.getString(k, std::to_string(h.store.getInt(k)));
        }
        return all;
    }

    // Declared before config, which works on this world's store and so must be built after it and
    // destroyed before it.
    testsupport::HeadlessWorld h;
    BikeConfiguration config{h.store};
};

TEST_F(UpgradeTest, SpeedStepsOfBikeZeroUpToTheMaximum) {
    setCoins(5000);
    // The triple holds the value, the next value and the maximum. This step costs 1000 and the
    // following one 2000, so the balance goes 5000, 4000, 2000.
    config.UpdateBikeSpeed(0);
    EXPECT_EQ(text("BikeSpeed1"), "0.4|0.5|0.5");
    EXPECT_EQ(text("bikeupdate0"), "1|0|0");
    EXPECT_EQ(text("bikeupdateprice0"), "2000|1000|1000");
    EXPECT_EQ(coins(), 4000);
    EXPECT_EQ(TotalCoins::staticInstance->totalCoins, 4000) << "paid through the wallet, which refreshes";

    config.UpdateBikeSpeed(0);
    EXPECT_EQ(text("BikeSpeed1"), "0.5|0.5|0.5");
    EXPECT_EQ(text("bikeupdate0"), "2|0|0");
    EXPECT_EQ(text("bikeupdateprice0"), "3000|1000|1000");
    EXPECT_EQ(coins(), 2000);

    const auto before = snapshot();
    config.UpdateBikeSpeed(0);
    EXPECT_EQ(snapshot(), before) << "at the maximum nothing changes and nothing is charged";
}

TEST_F(UpgradeTest, AStepTouchesOnlyItsOwnStatAndBike) {
    setCoins(100000);
    const auto before = snapshot();
    config.UpdateBikeBrake(3);
    auto after = snapshot();
    for (auto& [key, value] : before) {
        // The four entries a brake step on bike 3 may change; whatever else was stored before must
        // read the same.
        if (key == "BikeBrake4" || key == "bikeupdate3" || key == "bikeupdateprice3" || key == "TotalCoins")
            continue;
        EXPECT_EQ(after[key], value) << key;
    }
    EXPECT_EQ(text("BikeBrake4"), "0.7|0.8|0.8");
    EXPECT_EQ(text("bikeupdate3"), "0|1|0");
    EXPECT_EQ(text("bikeupdateprice3"), "1000|2000|1000");
    EXPECT_EQ(config.brake, (std::vector<float>{0.7f, 0.8f, 0.8f})) << "the working copy follows";
}

struct BalanceCase {
    int coins;
    bool paid;
};

class UpgradeBalance : public UpgradeTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(UpgradeBalance, AStepIsPaidOnlyWhenTheBalanceCoversItsPrice) {
    const BalanceCase c = GetParam();
    setCoins(c.coins);
    const auto before = snapshot();
    config.UpdateBikeHandling(1);
    if (c.paid) {
        EXPECT_EQ(text("BikeHandling2"), "0.4|0.5|0.5");
        EXPECT_EQ(coins(), c.coins - 1000);
        EXPECT_GE(coins(), 0);
    } else {
        EXPECT_EQ(snapshot(), before);
    }
}

// The first step costs 1000, so 999 and 1000 sit on either side of the limit: an exact balance is
// enough and leaves 0.
INSTANTIATE_TEST_SUITE_P(Balances, UpgradeBalance,
                         ::testing::Values(BalanceCase{999, false}, BalanceCase{1000, true},
                                           BalanceCase{1001, true}, BalanceCase{0, false},
                                           BalanceCase{-500, false}));

TEST_F(UpgradeTest, BikeTwoHandlingLandsExactlyOnItsMaximum) {
    // Exactly the price of both steps, 1000 + 2000.
    setCoins(3000);
    config.UpdateBikeHandling(2);
    EXPECT_EQ(text("BikeHandling3"), "0.6|0.7|0.7");
    config.UpdateBikeHandling(2);
    EXPECT_EQ(text("BikeHandling3"), "0.7|0.7|0.7");
    const std::vector<float> t = config.GetBikeHandling(2);
    EXPECT_EQ(t[0], t[2]) << "rounded onto the maximum, so the next step sees it as reached";
    EXPECT_EQ(coins(), 0);
    // Covers the third price of 3000, so the refusal below can come only from the maximum and not
    // from a lack of coins.
    setCoins(3000);
    config.UpdateBikeHandling(2);
    EXPECT_EQ(coins(), 3000);
}

TEST_F(UpgradeTest, AllMaxedBikeChargesNothing) {
    setCoins(9000);
    // Three stats at 1000 + 2000 each use up the 9000 exactly.
    for (Stat s : {Stat::Speed, Stat::Brake, Stat::Handling}) {
        step(s, 4);
        step(s, 4);
    }
    EXPECT_EQ(coins(), 0) << "a bike is fully upgraded for 9000 coins";
    EXPECT_EQ(text("bikeupdate4"), "2|2|2");
    EXPECT_EQ(text("bikeupdateprice4"), "3000|3000|3000");
    setCoins(50000);
    const auto before = snapshot();
    for (Stat s : {Stat::Speed, Stat::Brake, Stat::Handling}) step(s, 4);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UpgradeTest, RoundsTheValueAndMaximumHalvesToEvenButNotTheNextValue) {
    // In single precision 0.275 + 0.1 and 0.285 + 0.1 give 37.5 and 38.5 after x 100, and 0.625 x 100 is
    // 62.5: true halves, which go to the even neighbour.
    const std::map<std::string, std::string> cases{{"0.275|0.333|0.625", "0.38|0.433|0.62"},
                                                   {"0.285|0.333|0.625", "0.38|0.433|0.62"}};
    // The value 37.5 goes up to 38 and 38.5 goes down to 38, so both give 0.38; rounding halves
    // upward would give 0.39 for the second. The maximum 62.5 becomes 0.62. The middle number is
    // just 0.333 + 0.1 and keeps its third decimal.
    for (const auto& [stored, after] : cases) {
        setCoins(5000);
        h.store.setString("BikeSpeed1", stored);
        // The first pass raised the level to 1, so it is put back for the second.
        h.store.setString("bikeupdate0", "0|0|0");
        config.UpdateBikeSpeed(0);
        EXPECT_EQ(text("BikeSpeed1"), after) << stored;
    }
}

TEST_F(UpgradeTest, BikeFiveHasTablesOfItsOwn) {
    setCoins(3000);
    EXPECT_EQ(config.GetBikeSpeed(5), (std::vector<float>{0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(text("bikeupdateprice5"), "1000|1000|1000");
    config.UpdateBikeSpeed(5);
    // The next value stops at the maximum of 1, and whole numbers are stored without decimals.
    EXPECT_EQ(text("BikeSpeed6"), "0.9|1|1");
    EXPECT_EQ(text("bikeupdate5"), "1|0|0");
    EXPECT_EQ(coins(), 2000);
}

TEST_F(UpgradeTest, IndicesWithoutTablesChangeNothing) {
    setCoins(5000);
    const auto before = snapshot();
    // Values just outside 0 to 5 and the extremes of int. Value keys use bike + 1, which would
    // overflow for INT_MAX, so the range has to be checked before the key is formed.
    for (int bike : {-1, 6, INT_MIN, INT_MAX})
        for (Stat s : {Stat::Speed, Stat::Brake, Stat::Handling}) step(s, bike);
    EXPECT_EQ(snapshot(), before);
    for (int bike : {-1, 6}) EXPECT_EQ(config.GetBikeBrake(bike), (std::vector<float>{0, 0, 0}));
}

// The price is (steps + 1) x 1000 for 0 to 6 steps and 0 outside that range.
TEST(BikeUpgradePrice, FollowsTheStepsAlreadyBought) {
    const std::map<int, int> prices{{-1, 0},   {0, 1000}, {1, 2000},   {2, 3000},
                                    {6, 7000}, {7, 0},    {INT_MAX, 0}};
    for (auto [steps, price] : prices) EXPECT_EQ(BikeConfiguration::stepPrice(steps), price) << steps;
}

// Saves that a person or a fault has damaged: no crash, no charge for what cannot be stored, never a
// negative balance.
struct DamagedCase {
    // The single entry that is overwritten before the step; the others keep their first-run
    // values.
    const char* key;
    const char* stored;
    const char* speedAfter;  // nullptr: the step must leave the store as it was
    const char* levelAfter;
    const char* priceAfter;
};

class DamagedSave : public UpgradeTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSave, NeverChargesForAStepItCannotStore) {
    const DamagedCase c = GetParam();
    setCoins(5000);
    h.store.setString(c.key, c.stored);
    const auto before = snapshot();
    config.UpdateBikeSpeed(0);
    // The snapshot includes the balance, so a refused step is also shown to be free.
    if (!c.speedAfter) {
        EXPECT_EQ(snapshot(), before);
        return;
    }
    EXPECT_EQ(text("BikeSpeed1"), c.speedAfter);
    EXPECT_EQ(text("bikeupdate0"), c.levelAfter);
    EXPECT_EQ(text("bikeupdateprice0"), c.priceAfter);
    EXPECT_EQ(coins(), 4000);
}

// In the first refused row 0.45 + 0.1 = 0.55 would pass the maximum of 0.5, and the step is
// refused rather than cut down to fit. A negative level such as -4 counts as unreadable, although
// it is a number.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSave,
    ::testing::Values(
        // An unreadable triple reads as the bike's default, as the garage shows it.
        DamagedCase{"BikeSpeed1", "0.3|zz|0.9", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"},
        DamagedCase{"BikeSpeed1", "0.3|0.4", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"},
        // A value that would pass its maximum cannot be stored: nothing is charged.
        DamagedCase{"BikeSpeed1", "0.45|0.5|0.5", nullptr, nullptr, nullptr},
        DamagedCase{"BikeSpeed1", "0.95|1|1.5", nullptr, nullptr, nullptr},
        // A step count that cannot grow any further.
        DamagedCase{"bikeupdate0", "2147483647|0|0", nullptr, nullptr, nullptr},
        // Level or price tables that cannot be read start again from their first-run values.
        DamagedCase{"bikeupdate0", "1|x|0", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"},
        DamagedCase{"bikeupdate0", "", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"},
        DamagedCase{"bikeupdate0", "-4|0|0", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"},
        DamagedCase{"bikeupdateprice0", "1000", "0.4|0.5|0.5", "1|0|0", "2000|1000|1000"}));

TEST_F(UpgradeTest, AStepPastThePriceListIsFreeAndNeverDrivesTheBalanceNegative) {
    // Level 7 has a price of 0. Both passes of the loop take a step, so the level goes from 7 to 8
    // to 9, which is the final check.
    h.store.setString("bikeupdate0", "7|0|0");
    for (int stored : {0, -10}) {  // a negative balance reads as 0
        // Put back on each pass, because the step before moved the value to 0.4.
        h.store.setString("BikeSpeed1", "0.3|0.4|0.5");
        setCoins(stored);
        config.UpdateBikeSpeed(0);
        EXPECT_EQ(text("BikeSpeed1"), "0.4|0.5|0.5") << stored;
        EXPECT_EQ(coins(), 0) << stored;
    }
    EXPECT_EQ(text("bikeupdate0"), "9|0|0");
}

TEST_F(UpgradeTest, WithoutAWalletTheStepStopsBeforeWriting) {
    TotalCoins::staticInstance.reset();
    // Enough for the step, so it gets as far as the missing wallet. The exception must come before
    // the first write, or a bike would be upgraded without payment.
    setCoins(5000);
    const auto before = snapshot();
    EXPECT_THROW(config.UpdateBikeSpeed(0), engine::MissingReference);
    EXPECT_EQ(snapshot(), before);
}

TEST(BikeFiveTables, WrittenWhereAbsentIntoOlderSaves) {
    engine::MemoryStore store;
    BikeConfiguration config(store);
    store.setInt("startup", 1);                // an older save: the first-run tables stop at bike 4
    store.setString("BikeBrake6", "0.9|1|1");  // one already there is kept
    config.writeAbsentBike5Tables();
    EXPECT_EQ(store.getString("BikeSpeed6"), "0.8|0.9|1");
    EXPECT_EQ(store.getString("BikeBrake6"), "0.9|1|1");
    EXPECT_EQ(store.getString("BikeHandling6"), "0.8|0.9|1");
    EXPECT_EQ(store.getString("bikeupdate5"), "0|0|0");
    EXPECT_EQ(store.getString("bikeupdateprice5"), "1000|1000|1000");
    // The startup mark plus the five tables of bike 5.
    EXPECT_EQ(store.size(), 6u) << "nothing of bikes 0 to 4 is written";
}

}  // namespace
}  // namespace game
