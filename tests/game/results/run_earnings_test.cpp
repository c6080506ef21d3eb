/*
 * Checks the payout arithmetic with tables of inputs and expected results: the cash per counter,
 * the limit at the largest int, the kilometre text and the rounding used by the count-up.
 */
#include "game/results/run_earnings.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// Rows are filled by position, with the counters in the order coins, distance, overtakes,
// destroyed. Coins and distance pay a tenth, an overtake 20 and a destroyed vehicle 100.
struct EarningsCase {
    RunCounters run;
    int coinCash, distanceCash, overTakeCash, destroyedCash, total;
};

TEST(RunEarnings, IntegerArithmeticTruncates) {
    const EarningsCase cases[] = {
        {{57, 1234, 7, 0}, 5, 123, 140, 0, 268},  // the example run
        {{9, 9, 0, 0}, 0, 0, 0, 0, 0},            // small counts earn nothing
        {{10, 10, 1, 1}, 1, 1, 20, 100, 122},
        {{0, 0, 0, 4}, 0, 0, 0, 400, 400},
    };
    for (const auto& c : cases) {
        const RunEarnings e = earningsOf(c.run);
        EXPECT_EQ(e.coinCash, c.coinCash);
        EXPECT_EQ(e.distanceCash, c.distanceCash);
        EXPECT_EQ(e.overTakeCash, c.overTakeCash);
        EXPECT_EQ(e.destroyedCarsCash, c.destroyedCash);
        EXPECT_EQ(e.total, c.total);
    }
}

TEST(RunEarnings, AbsurdCountsSaturateInsteadOfWrapping) {
    const int big = std::numeric_limits<int>::max();
    // 20 or 100 times the largest int does not fit an int, so both products and the total stop at
    // that limit.
    const RunEarnings e = earningsOf({big, big, big, big});
    EXPECT_EQ(e.overTakeCash, big);
    EXPECT_EQ(e.destroyedCarsCash, big);
    EXPECT_EQ(e.total, big);
}

TEST(RunEarnings, DistanceInKilometresInShortestForm) {
    // The distance is divided by 100 and trailing zeros are dropped: 1250 gives 12.5 and 1200
    // gives 12.
    const std::pair<int, const char*> cases[] = {
        {1234, "12.34km"}, {1250, "12.5km"},
        {1200, "12km"},    {0, "0km"},
        {5, "0.05km"},     {10, "0.1km"},
        {101, "1.01km"},   {std::numeric_limits<int>::max(), "21474836.47km"},
    };
    for (const auto& [distance, text] : cases) EXPECT_EQ(distanceKmText(distance), text) << distance;
}

TEST(RunEarnings, CountUpRoundsHalvesToEven) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2.
    const std::pair<double, long long> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {1233.5, 1234}, {1234.49, 1234}, {6.6, 7}, {-0.5, 0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

}  // namespace
}  // namespace game
