#include "game/shop/shop_purchase.h"

#include <gtest/gtest.h>

#include "game/progress/progress_test_world.h"
#include "game/progress/stored_changes.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

// What the file holds now, read inside a transaction of `store` (its plain reads show its own copy).
int onFile(engine::KeyValueStore& store, std::string_view key) {
    int value = 0;
    store.update([&](engine::KeyValueStore& s) { value = s.getInt(key); });
    return value;
}

// Two games on one save: a purchase decides on the file's values of that moment, not on what its own
// game read at start, and leaves the other game's changes in place.
TEST(ShopPurchaseTest, DecidesOnTheSavedValuesOfTheMomentWithTwoGamesOnOneSave) {
    testing::SaveDirectory dir;
    testing::DiskSession a(dir.path()), b(dir.path());
    TotalCoins& wallet = *buildWalletLabel(a.world, nullptr, glm::vec3(0.0f)).getComponent<TotalCoins>();
    a.frames(1);
    EXPECT_EQ(wallet.coinsTxt->text, "0");

    stored::addToBalance(b.store, 450);
    EXPECT_EQ(shop::buyOneMore(a.store, wallet, keys::NitrousCount, shop::kNitrousCap, 200),
              shop::Purchase::Bought);
    EXPECT_EQ(onFile(b.store, "NitrousCount"), 1);
    EXPECT_EQ(onFile(b.store, "TotalCoins"), 250);
    EXPECT_EQ(wallet.coinsTxt->text, "250");

    b.store.setInt("NitrousCount", 100);
    EXPECT_EQ(shop::buyOneMore(a.store, wallet, keys::NitrousCount, shop::kNitrousCap, 200),
              shop::Purchase::AtCap);
    stored::addToBalance(b.store, -250);
    EXPECT_EQ(shop::buyBike(a.store, wallet, 1, 3000), shop::Purchase::ShortOfCoins);
    stored::addToBalance(b.store, 3000);
    EXPECT_EQ(shop::buyBike(a.store, wallet, 1, 3000), shop::Purchase::Bought);
    EXPECT_EQ(shop::buyBike(a.store, wallet, 1, 3000), shop::Purchase::AtCap) << "owned: not charged again";
    EXPECT_EQ(onFile(b.store, "isBIKE1Purchased"), 1);
    EXPECT_EQ(onFile(b.store, "TotalCoins"), 0);
    EXPECT_EQ(onFile(b.store, "NitrousCount"), 100);
    EXPECT_EQ(shop::buyBike(a.store, wallet, 0, 0), shop::Purchase::BadPrice) << "bike 0 has no flag";
}

}  // namespace
}  // namespace game
