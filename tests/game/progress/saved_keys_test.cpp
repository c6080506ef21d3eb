/*
 * These tests pin down the names under which progress is saved, since a renamed key would leave a
 * player's existing value unread. They compare the numbered families with their naming rule, try
 * indices just outside the range, look through the full list for duplicates and gaps, and read and
 * write through a memory store. Literal names are used as the reference throughout, so the
 * constants are not merely compared with themselves.
 */
#include "game/progress/saved_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/storage/memory_store.h"

namespace game {
namespace {

// The families are spelled out key by key; check each against the rule that names it, so a typo in one
// entry (say "BikeBreak3") cannot hide.
TEST(SavedKeys, FamiliesFollowTheirNamingRule) {
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(keys::isBIKEPurchased(n).name, "isBIKE" + std::to_string(n) + "Purchased");
    for (int i = 0; i < keys::kStatBikeCount; ++i) {
        // Index 0 therefore belongs to "BikeSpeed1" but to "bikeupdate0", and index 5 to
        // "BikeSpeed6" but to "bikeupdate5".
        const std::string number = std::to_string(i + 1);  // stat keys count from 1
        EXPECT_EQ(keys::BikeSpeed(i).name, "BikeSpeed" + number);
        EXPECT_EQ(keys::BikeBrake(i).name, "BikeBrake" + number);
        EXPECT_EQ(keys::BikeHandling(i).name, "BikeHandling" + number);
        EXPECT_EQ(keys::bikeupdate(i).name, "bikeupdate" + std::to_string(i));  // these count from 0
        EXPECT_EQ(keys::bikeupdateprice(i).name, "bikeupdateprice" + std::to_string(i));
    }
}

TEST(SavedKeys, IndicesWithoutAKeyAreRefused) {
    EXPECT_THROW(keys::isBIKEPurchased(0), std::out_of_range);  // bike 0 is always owned, no flag
    EXPECT_THROW(keys::isBIKEPurchased(6), std::out_of_range);
    EXPECT_THROW(keys::BikeSpeed(6), std::out_of_range);  // six bikes, 0 to 5
    EXPECT_THROW(keys::BikeHandling(-1), std::out_of_range);
    EXPECT_THROW(keys::bikeupdateprice(6), std::out_of_range);
}

TEST(SavedKeys, CatalogueListsEveryKeyOnce) {
    const auto names = keys::allKeyNames();
    // The set drops repeated names, so equal sizes mean that no name is listed twice.
    const std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    // An exact count, to be raised along with the list when a key is added.
    EXPECT_EQ(names.size(), 90u);
    for (std::string_view key :
         {"TotalCoins",       "BestScore",       "NitrousCount",     "MagnetCount",   "startup",
          "ControMode",       "sound",           "ShowHyzApp",       "tiltPlayTimes", "number",
          "ChaseView",        "ghost",           "isBIKE5Purchased", "BikeHandling6", "bikeupdate0",
          "bikeupdateprice5", "TiltSensitivity", "FullScreen",       "WindowHeight",  "MusicVolume",
          "EffectsVolume",    "KeySteerLeft1",   "PadPause2",        "ViewQuality"})
        EXPECT_TRUE(unique.count(key)) << key;
    EXPECT_FALSE(unique.count("")) << "an unfilled slot";
}

TEST(SavedKeys, AbsentIntsReadTheirDefaultWithoutCreatingEntries) {
    engine::MemoryStore store;
    EXPECT_EQ(keys::get(store, keys::Sound), 1);  // sound is on until switched off
    EXPECT_EQ(keys::get(store, keys::TotalCoins), 0);
    EXPECT_EQ(keys::get(store, keys::isBIKEPurchased(3)), 0);
    // Three reads, one of them with a default of 1, must leave the store empty: a default is
    // returned and not saved.
    EXPECT_EQ(store.size(), 0u);

    keys::set(store, keys::Sound, 0);
    keys::set(store, keys::ControMode, 1);
    EXPECT_EQ(keys::get(store, keys::Sound), 0);
    // Reading through the literal name shows which entry the constant writes to.
    EXPECT_EQ(store.getInt("ControMode"), 1);
    EXPECT_TRUE(keys::has(store, keys::Sound));
    EXPECT_FALSE(keys::has(store, keys::BikeSpeed(0)));
}

}  // namespace
}  // namespace game
