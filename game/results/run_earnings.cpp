#include "game/results/run_earnings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/number_text.h"

namespace game {
namespace {

int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

RunEarnings earningsOf(const RunCounters& run) {
    RunEarnings e;
    e.coinCash = run.collectedCoins / 10;
    e.distanceCash = run.distanceTravelled / 10;
    e.overTakeCash = clampToInt(std::int64_t{run.overTakes} * 20);
    e.destroyedCarsCash = clampToInt(std::int64_t{run.destroyedCars} * 100);
    e.total = clampToInt(std::int64_t{e.distanceCash} + e.coinCash + e.overTakeCash + e.destroyedCarsCash);
    return e;
}

std::string distanceKmText(int distanceTravelled) {
    // distanceTravelled / 100 already has at most two decimals; the shortest fixed-notation text that
    // reads back as that double drops trailing zeros and the point (12.5, 12) and never turns to an
    // exponent for long runs.
    const double km = static_cast<double>(distanceTravelled) / 100.0;
    char buf[64];
    const auto result = engine::toCharsFixed(buf, buf + sizeof buf, km);
    return std::string(buf, result.ptr) + "km";
}

long long roundHalfEven(double value) {
    // Not std::llround (halves away from zero): nearbyint follows the default to-nearest-even mode.
    return static_cast<long long>(std::nearbyint(value));
}

}  // namespace game
