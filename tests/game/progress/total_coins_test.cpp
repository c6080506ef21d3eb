/*
 * Checks a coin wallet whose balance of record is the integer stored under TotalCoins, while the
 * wallet's own field and its label are copies that can lag behind it. Tests seed the store, start
 * a wallet through its label and one frame, change the balance through the wallet, a purchase step
 * or the store, then compare the three. Order matters: a balance seeded before the start shows on
 * the label at once, while a later direct write does not. The last group reopens one save
 * directory in separate sessions.
 */
#include "game/progress/total_coins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "game/progress/progress_test_world.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"
#include "game/shop/shop_purchase.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using testsupport::HeadlessWorld;

class WalletTest : public testing::StaticsGuard {
protected:
    // A started wallet with its label, as a menu scene builds it.
    template <class Session>
    static TotalCoins& startWallet(Session& w) {
        engine::World& world = w.world;
        auto& wallet = *buildWalletLabel(world, nullptr, glm::vec3(0.0f)).getComponent<TotalCoins>();
        // This frame lets the wallet start. Callers read the label and the static instance
        // straight after the call, so without it they would see a wallet that is built but not yet
        // filled from the store.
        w.frames(1);
        return wallet;
    }
    static std::string label(const TotalCoins& wallet) { return wallet.coinsTxt->text; }
};

TEST_F(WalletTest, FreshInstallShowsZero) {
    HeadlessWorld w;
    TotalCoins& wallet = startWallet(w);
    EXPECT_EQ(wallet.getCoinCount(), 0);
    EXPECT_EQ(label(wallet), "0");
    EXPECT_EQ(TotalCoins::staticInstance.get(), &wallet);
    EXPECT_FALSE(w.store.hasKey("TotalCoins")) << "reading the balance must not create it";
}

TEST_F(WalletTest, AddAndDeductStoreThenRefreshFieldAndLabel) {
    HeadlessWorld w;
    w.store.setInt("TotalCoins", 1000);
    TotalCoins& wallet = startWallet(w);
    EXPECT_EQ(label(wallet), "1000");

    wallet.AddCoins(250);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 1250);
    EXPECT_EQ(wallet.totalCoins, 1250);
    EXPECT_EQ(label(wallet), "1250");

    wallet.deductCoins(1250);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 0);
    EXPECT_EQ(label(wallet), "0");

    // A balance below 0 would read as 0 anyway: an overdraft stores 0 (callers check the price first).
    wallet.deductCoins(30);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 0);
    EXPECT_EQ(label(wallet), "0");
}

TEST_F(WalletTest, GetCoinCountReadsTheStoreAndLeavesTheLabel) {
    HeadlessWorld w;
    TotalCoins& wallet = startWallet(w);
    w.store.setInt("TotalCoins", 77);  // credited behind the wallet's back, like the results screen does
    EXPECT_EQ(wallet.getCoinCount(), 77);
    // No frame has run since the direct write, so the field and the label still hold the 0 read at
    // start; only the returned value is fresh.
    EXPECT_EQ(wallet.totalCoins, 0);
    EXPECT_EQ(label(wallet), "0");
}

TEST_F(WalletTest, BalanceNeverWrapsAround) {
    HeadlessWorld w;
    w.store.setInt("TotalCoins", std::numeric_limits<int>::max() - 5);
    TotalCoins& wallet = startWallet(w);
    // The balance is only 5 below the limit, so adding 1000 would overflow by 995; the sum has to
    // stop at the maximum.
    wallet.AddCoins(1000);
    EXPECT_EQ(wallet.getCoinCount(), std::numeric_limits<int>::max());
    wallet.ClearCoins();
    // Taking away the lowest int means adding 2147483648, one more than an int can hold, so the
    // amount cannot even be negated as an int. From the cleared balance of 0 the result must again
    // stop at the maximum.
    wallet.deductCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(wallet.getCoinCount(), std::numeric_limits<int>::max());
}

TEST_F(WalletTest, ClearCoinsErasesTheWholeCatalogue) {
    HeadlessWorld w;
    for (std::string_view key : keys::allKeyNames()) w.store.setInt(key, 3);
    w.store.setString("BikeSpeed2", "0.4|0.5|0.6");
    TotalCoins& wallet = startWallet(w);
    EXPECT_EQ(label(wallet), "3");

    wallet.ClearCoins();
    for (std::string_view key : keys::allKeyNames()) EXPECT_FALSE(w.store.hasKey(key)) << key;
    EXPECT_EQ(keys::get(w.store, keys::Sound), 1) << "sound reads as on again";
    EXPECT_EQ(label(wallet), "0");
    EXPECT_EQ(wallet.totalCoins, 0);
}

TEST_F(WalletTest, TheLastWalletToStartIsTheStaticInstance) {
    HeadlessWorld w;
    TotalCoins& first = startWallet(w);
    TotalCoins& second = startWallet(w);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(TotalCoins::staticInstance.get(), &second);
    w.world.destroy(second.gameObject());
    // The static instance is not handed back to the first wallet: after this frame it still refers
    // to the destroyed one, so using it throws.
    w.frames(1);
    EXPECT_THROW(TotalCoins::staticInstance->getCoinCount(), engine::MissingReference)
        << "a wallet that has gone must fail like a missing object, not dangle";
}

// One menu scene holds a wallet per screen (garage, shop, classic garage); whichever of them or
// whatever else writes the balance, every label shows the stored balance by the next frame.
struct BalanceWriter {
    const char* name;
    // Receives the store and the oldest of the three wallets, which is not the static instance. A
    // plain function pointer accepts only lambdas without captures, so a case must work from these
    // two arguments and static state.
    void (*write)(engine::KeyValueStore& store, TotalCoins& first);
    int expected;  // from a balance of 5000
};

class EveryWalletFollows : public WalletTest, public ::testing::WithParamInterface<BalanceWriter> {};

TEST_P(EveryWalletFollows, AWriteThroughAnyWalletOrStepRefreshesEveryLabel) {
    HeadlessWorld w;
    w.store.setInt("TotalCoins", 5000);
    TotalCoins& first = startWallet(w);
    TotalCoins& second = startWallet(w);
    TotalCoins& third = startWallet(w);
    ASSERT_EQ(TotalCoins::staticInstance.get(), &third);

    GetParam().write(w.store, first);
    w.frames(1);
    // Checked before the labels and fatal: if the stored balance is wrong, comparing the copies
    // with it would say nothing about refreshing.
    ASSERT_EQ(w.store.getInt("TotalCoins"), GetParam().expected);
    const std::string shown = std::to_string(GetParam().expected);
    for (const TotalCoins* wallet : {&first, &second, &third}) {
        EXPECT_EQ(label(*wallet), shown);
        EXPECT_EQ(wallet->totalCoins, GetParam().expected);
    }
}

// Expected balances follow from 5000: spending 3000 leaves 2000, adding 250 gives 5250, paying 700
// leaves 4300, crediting 268 gives 5268, spending 4500 leaves 500 and clearing gives 0. Each name
// becomes part of a test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Writers, EveryWalletFollows,
    ::testing::Values(
        BalanceWriter{"AnOlderWalletSpends",
                      [](engine::KeyValueStore&, TotalCoins& first) { first.deductCoins(3000); }, 2000},
        BalanceWriter{"TheStaticInstanceAdds",
                      [](engine::KeyValueStore&, TotalCoins&) { TotalCoins::staticInstance->AddCoins(250); },
                      5250},
        BalanceWriter{"ABikeIsBought",
                      [](engine::KeyValueStore& s, TotalCoins& first) { shop::buyBike(s, first, 1, 3000); },
                      2000},
        BalanceWriter{"TheShopSpends",
                      [](engine::KeyValueStore& s, TotalCoins& first) {
                          shop::buyOneMore(s, first, keys::NitrousCount, 100, 700);
                      },
                      4300},
        BalanceWriter{"ARunIsCredited",
                      [](engine::KeyValueStore& s, TotalCoins&) { stored::addToBalance(s, 268); }, 5268},
        BalanceWriter{"AStepSpends", [](engine::KeyValueStore& s, TotalCoins&) { stored::spend(s, 4500); },
                      500},
        BalanceWriter{"AnOlderWalletClears",
                      [](engine::KeyValueStore&, TotalCoins& first) { first.ClearCoins(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The developer keys work only in developer mode: without it a stray G or D does nothing.
class WalletShortcuts : public WalletTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WalletShortcuts, GAddsAThousandAndDErasesEverythingOnlyInDeveloperMode) {
    devMode = GetParam();
    HeadlessWorld w;
    w.store.setInt("TotalCoins", 5);
    w.store.setInt("isBIKE2Purchased", 1);
    TotalCoins& wallet = startWallet(w);

    testing::tapKey(w, engine::Key::G);
    EXPECT_EQ(w.store.getInt("TotalCoins"), devMode ? 1005 : 5);
    EXPECT_EQ(label(wallet), devMode ? "1005" : "5");

    testing::tapKey(w, engine::Key::D);
    EXPECT_EQ(w.store.hasKey("TotalCoins"), !devMode);
    EXPECT_EQ(w.store.hasKey("isBIKE2Purchased"), !devMode);
    // The erase does not refresh: the label keeps the old balance until the next wallet operation.
    EXPECT_EQ(label(wallet), devMode ? "1005" : "5");
    EXPECT_EQ(wallet.totalCoins, devMode ? 1005 : 5);
}

INSTANTIATE_TEST_SUITE_P(DevMode, WalletShortcuts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// The balance lives in the app's SQLite save file: every wallet operation is there when the game
// starts again.
TEST_F(WalletTest, AddDeductAndClearSurviveARestart) {
    testing::SaveDirectory dir;
    {
        // Each block is one run of the game: its session closes at the closing brace, before the
        // next one opens the same directory. Only the saved files carry the balance over, 0 + 1000
        // = 1000 after the first run and 1000 - 400 = 600 after the second.
        testing::DiskSession game(dir.path());
        startWallet(game).AddCoins(1000);
    }
    {
        testing::DiskSession game(dir.path());
        TotalCoins& wallet = startWallet(game);
        EXPECT_EQ(label(wallet), "1000");
        wallet.deductCoins(400);
        // Written straight to the store, to show later that ClearCoins removes purchases from the
        // save as well as coins.
        game.store.setInt("isBIKE1Purchased", 1);
    }
    {
        testing::DiskSession game(dir.path());
        TotalCoins& wallet = startWallet(game);
        EXPECT_EQ(label(wallet), "600");
        EXPECT_EQ(game.store.getInt("isBIKE1Purchased"), 1);
        wallet.ClearCoins();
    }
    {
        testing::DiskSession game(dir.path());
        TotalCoins& wallet = startWallet(game);
        EXPECT_EQ(label(wallet), "0");
        EXPECT_FALSE(game.store.hasKey("isBIKE1Purchased"));
    }
    EXPECT_FALSE(std::filesystem::is_empty(dir.path())) << "the save lives in the data directory";
}

}  // namespace
}  // namespace game
