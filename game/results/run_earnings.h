#pragma once
// What a run pays: coins earned for collected coins, distance, overtakes and destroyed vehicles, and the
// texts the results screen shows for them. Pure functions, so the arithmetic is tested on its own.
#include <string>

namespace game {

struct RunCounters {
    int collectedCoins = 0;
    int distanceTravelled = 0;
    int overTakes = 0;
    int destroyedCars = 0;
};

// Integer arithmetic, division truncating. Products and the total saturate at the int range instead of
// overflowing, so an absurd run can never wrap the balance negative.
struct RunEarnings {
    int coinCash = 0;           // collectedCoins / 10
    int distanceCash = 0;       // distanceTravelled / 10
    int overTakeCash = 0;       // overTakes x 20
    int destroyedCarsCash = 0;  // destroyedCars x 100
    int total = 0;              // the sum of the four
};

RunEarnings earningsOf(const RunCounters& run);

// The distance in km in shortest form: 1234 -> "12.34km", 1250 -> "12.5km", 1200 -> "12km".
std::string distanceKmText(int distanceTravelled);

// A count-up step's number rounded to the nearest integer, halves to the even neighbour.
long long roundHalfEven(double value);

}  // namespace game
