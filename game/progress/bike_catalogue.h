#pragma once
// What the two garages show and charge for each bike, side by side: the garage panel (CarSelectionNew)
// and the classic garage (BIKESelection) each name and price the bikes their own way. Bike 0 is free in
// both; the cost is what a purchase takes from the wallet.
#include <array>
#include <string_view>

#include "game/content/bike_count.h"

namespace game {

struct BikeListing {
    struct Garage {
        std::string_view name;   // the model line
        std::string_view price;  // the price line
        int cost;                // coins; 0 for the free bike
    };
    struct Classic {
        std::string_view heading;  // the model line
        std::string_view speed;    // the top speed line
        std::string_view price;    // the price line
        int cost;
    };
    Garage garage;
    Classic classic;
};

inline constexpr auto kBikeCatalogue = std::to_array<BikeListing>({
    {{"MODEL : Velor-x ", "PRice  :  FREE ", 0},
     {"MODEL : Velor-x ", "Top speed : 120 kmh", "PRice  :  FREE ", 0}},
    {{"MODEL : Quenta-D", ": 6000$ ", 6000}, {"MODEL : Quenta-D", "Top speed : 130 kmh", "3000 ", 3000}},
    {{"MODEL : Grando Tusk-x ", ": 7000$ ", 7000},
     {"MODEL : Grando Tusk-x ", "Top speed : 130 kmh", "4500 ", 4500}},
    {{"MODEL : Zinto-R", " : 8500$ ", 8500}, {"MODEL : Zinto-R", "Top speed : 140 kmh", "5000 ", 5000}},
    {{"MODEL : Kavik Lynx", " : 10000$ ", 10000},
     {"MODEL : Kavik Lynx", "Top speed : 160 kmh", "5500 ", 5500}},
    {{"MODEL : Torvan Ridge", " : 12000$ ", 12000},
     {"MODEL : Torvan Ridge", "Top speed : 180 kmh", "6500 ", 6500}},
});
static_assert(kBikeCatalogue.size() == content::kBikeCount, "one listing per bike");

}  // namespace game
