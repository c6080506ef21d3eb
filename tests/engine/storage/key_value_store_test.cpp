// The typed-entry rules every store keeps, run against each implementation.
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One implementation to run the contract against. The name becomes the suffix of the test names,
// and make builds a new store that may keep its files under dir.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> make;
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // The process id and the test name, which includes the store's name, give each test its own
    // folder, so runs in parallel do not share files. The folder is removed first in case an
    // earlier run left one, and it is not created here: a store that needs it must make it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lanesplit-kv-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        store_ = GetParam().make(dir_);
    }
    void TearDown() override {
        // The store goes first, so that its file is closed before the folder is deleted.
        store_.reset();
        fs::remove_all(dir_);
    }
    KeyValueStore& store() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreContract, AbsentKeysGiveTheDefaultAndReadingCreatesNothing) {
    EXPECT_EQ(store().getInt("TotalCoins"), 0);
    EXPECT_EQ(store().getInt("sound", 1), 1);
    EXPECT_EQ(store().getString("BikeSpeed1"), "");
    EXPECT_EQ(store().getString("BikeSpeed1", "x"), "x");
    // Asked after the reads above, so a getter that stored its default would be caught here.
    EXPECT_FALSE(store().hasKey("TotalCoins"));
    EXPECT_FALSE(store().hasKey("BikeSpeed1"));
}

TEST_P(KeyValueStoreContract, EntriesAreTypedAndASetReplacesValueAndType) {
    store().setInt("TotalCoins", 1250);
    store().setString("BikeSpeed1", "0.2|0.3|1");
    EXPECT_EQ(store().getInt("TotalCoins"), 1250);
    EXPECT_EQ(store().getString("TotalCoins", "none"), "none");  // an int read as text: the default
    EXPECT_EQ(store().getInt("BikeSpeed1", -1), -1);             // text read as an int: the default
    EXPECT_TRUE(store().hasKey("TotalCoins"));

    // The same key goes from int to text and back. After each change only the latest type answers,
    // and the other getter falls back to its default.
    store().setString("TotalCoins", "many");
    EXPECT_EQ(store().getString("TotalCoins"), "many");
    EXPECT_EQ(store().getInt("TotalCoins", 7), 7);
    store().setInt("TotalCoins", -3);
    EXPECT_EQ(store().getInt("TotalCoins"), -3);
}

TEST_P(KeyValueStoreContract, DeleteOneAndDeleteAll) {
    store().setInt("TotalCoins", 5);
    store().setInt("startup", 1);
    store().setString("bikeupdate0", "0|0|0");
    store().deleteKey("startup");
    // Deleting a key that was never set is allowed and leaves the other entries alone.
    store().deleteKey("neverThere");
    EXPECT_FALSE(store().hasKey("startup"));
    EXPECT_EQ(store().getInt("TotalCoins"), 5);

    store().deleteAll();
    // startup was already gone before deleteAll, so this also checks that clearing does not bring
    // it back.
    for (const char* key : {"TotalCoins", "startup", "bikeupdate0"}) EXPECT_FALSE(store().hasKey(key)) << key;
    store().setInt("TotalCoins", 1000);  // usable afterwards
    store().flush();
    EXPECT_EQ(store().getInt("TotalCoins"), 1000);
}

// Runs each test above once per store. A new implementation joins the contract by adding a
// StoreKind here, with a name made of letters and digits that no other kind uses, since gtest
// builds test names from it.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const fs::path& dir) {
                                    // The memory store ignores the folder; this one puts its
                                    // database inside, where TearDown removes it.
                                    return std::make_unique<SqliteStore>(dir / "save.db");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
