/*
 * Maps a bike index to its saved key and collects the names of the whole catalogue. The accessors
 * share one bounds-checked lookup and return references to the header's constants, which stay
 * valid for the whole run.
 */
#include "game/progress/saved_keys.h"

#include <stdexcept>
#include <string>

namespace game::keys {
namespace {

// `first` is the bike that element 0 belongs to. For purchase flags it is 1, so bike 3 gives slot
// 2, "isBIKE3Purchased", and bike 0 gives slot -1 and throws.
template <typename Key, size_t N>
const Key& pick(const std::array<Key, N>& family, int first, int index, const char* what) {
    const int slot = index - first;
    if (slot < 0 || slot >= static_cast<int>(N)) {
        throw std::out_of_range(std::string(what) + ": no saved key for bike " + std::to_string(index));
    }
    return family[static_cast<size_t>(slot)];
}

}  // namespace

const IntKey& isBIKEPurchased(int bike) {
    return pick(detail::purchased, kFirstPurchasableBike, bike, "isBIKEPurchased");
}
const FloatArrayKey& BikeSpeed(int bike) {
    return pick(detail::speed, 0, bike, "BikeSpeed");
}
const FloatArrayKey& BikeBrake(int bike) {
    return pick(detail::brake, 0, bike, "BikeBrake");
}
const FloatArrayKey& BikeHandling(int bike) {
    return pick(detail::handling, 0, bike, "BikeHandling");
}
const IntArrayKey& bikeupdate(int bike) {
    return pick(detail::level, 0, bike, "bikeupdate");
}
const IntArrayKey& bikeupdateprice(int bike) {
    return pick(detail::price, 0, bike, "bikeupdateprice");
}

// The array size is the sum in kKeyCount, so a new family must be added both there and here.
// Counted but not copied, it leaves empty names at the end; copied but not counted, it writes past
// the array.
std::array<std::string_view, kKeyCount> allKeyNames() {
    std::array<std::string_view, kKeyCount> names{};
    size_t i = 0;
    for (const IntKey* key : detail::singles) names[i++] = key->name;
    for (const auto& key : detail::purchased) names[i++] = key.name;
    for (const auto& key : detail::speed) names[i++] = key.name;
    for (const auto& key : detail::brake) names[i++] = key.name;
    for (const auto& key : detail::handling) names[i++] = key.name;
    for (const auto& key : detail::level) names[i++] = key.name;
    for (const auto& key : detail::price) names[i++] = key.name;
    return names;
}

}  // namespace game::keys
