// Read-change-write in one transaction, and a save shared with other writers: two stores on one file, a
// lock held by another connection at start-up and across a write, and rows that break the table's rules.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr int kShortWaitMs = 50;  // the lock tests wait this long for each attempt, not seconds

void addCoins(KeyValueStore& store, int coins) {
    store.update([coins](KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + coins); });
}

// A second connection to the file, like another program: it can hold a lock and write rows.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string one(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        std::string out;
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class StoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lanesplit-tx-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "progress.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(StoreTransactionTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    SqliteStore first(file), second(file);
    addCoins(first, 100);
    addCoins(second, 50);  // reads 100 from the file, not the 0 it loaded at start
    addCoins(first, 7);
    SqliteStore::Change spend = [](KeyValueStore& s) {
        if (s.getInt("TotalCoins") >= 150) s.setInt("TotalCoins", s.getInt("TotalCoins") - 150);
        s.setInt("isBIKE1Purchased", 1);
    };
    EXPECT_TRUE(second.update(spend));
    EXPECT_EQ(second.getInt("TotalCoins"), 7);
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 7);
    EXPECT_EQ(reopened.getInt("isBIKE1Purchased"), 1);

    MemoryStore memory;  // the same contract without a file
    addCoins(memory, 5);
    EXPECT_TRUE(memory.update([](KeyValueStore& s) { addCoins(s, 1); }));  // nested: joins the running one
    EXPECT_EQ(memory.getInt("TotalCoins"), 6);
}

TEST_F(StoreTransactionTest, AChangeThatThrowsIsRolledBackAndTheStoreGoesOn) {
    SqliteStore store(file);
    store.setInt("TotalCoins", 5);
    const SqliteStore::Change broken = [](KeyValueStore& s) {
        s.setInt("TotalCoins", 6);
        throw std::out_of_range("no such bike");
    };
    EXPECT_THROW(store.update(broken), std::out_of_range);
    EXPECT_EQ(store.unwrittenChanges(), 0u) << "never retried";
    addCoins(store, 10);
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 15);
}

TEST_F(StoreTransactionTest, ALockAtStartUpIsWaitedForNeverTakenForDamage) {
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 900);
    }
    OtherConnection other(file);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    Log::Capture log;
    SqliteStore store(file, kShortWaitMs);
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(log.contains("is busy")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.contains("progress will be written when the file is free"));

    EXPECT_FALSE(store.update([](KeyValueStore& s) { s.setInt("BestScore", 40); }));
    EXPECT_EQ(store.getInt("BestScore"), 40) << "the session sees its change meanwhile";
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    addCoins(store, 25);  // the next write lands the waiting one too, on the file's balance
    EXPECT_EQ(store.unwrittenChanges(), 0u);
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 925);
    EXPECT_EQ(reopened.getInt("BestScore"), 40);
}

// Another program's lock across the game's start: a reader's open transaction, a writer's, an
// exclusive one; each released within the game's wait or outlasting it. None is damage.
struct StartUpLock {
    const char* name;
    const char* begin;    // taken before the store opens
    bool readable;        // whether the held file can still be read meanwhile
    bool releasedInWait;  // let go while the store waits
};

class StartUpLockTest : public StoreTransactionTest, public ::testing::WithParamInterface<StartUpLock> {};

TEST_P(StartUpLockTest, IsNeverDamageAndTheSaveIsKeptAndWrittenWhenFree) {
    const StartUpLock& lock = GetParam();
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 5000);
        store.setString("BikeSpeed1", "0.3|0.4|0.5");
    }
    OtherConnection other(file);
    ASSERT_EQ(other.exec(lock.begin), SQLITE_OK) << lock.begin;
    std::thread release;
    if (lock.releasedInWait) {
        release = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            other.exec("COMMIT");
        });
    }
    Log::Capture log;
    {
        SqliteStore store(file, lock.releasedInWait ? 3000 : kShortWaitMs);
        if (release.joinable()) release.join();
        EXPECT_TRUE(store.movedAsideTo().empty()) << store.movedAsideTo();
        EXPECT_FALSE(log.contains("moved it to")) << log.lines()[0];
        EXPECT_TRUE(store.persistent());
        const bool loaded = lock.releasedInWait || lock.readable;
        EXPECT_EQ(store.getInt("TotalCoins"), loaded ? 5000 : 0) << "absent until the file frees";
        if (!lock.releasedInWait) {
            EXPECT_TRUE(log.contains("is busy (another program holds it)"));
            EXPECT_TRUE(log.contains("progress will be written when the file is free"));
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
        store.update([](KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + 40); });
        if (!lock.releasedInWait) {
            ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
        }
        store.flush();  // at pause or quitting: what waited lands on the file's balance
        EXPECT_EQ(store.unwrittenChanges(), 0u);
        EXPECT_EQ(store.getInt("TotalCoins"), 5040);
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 5040);
    EXPECT_EQ(reopened.getString("BikeSpeed1"), "0.3|0.4|0.5");
}

INSTANTIATE_TEST_SUITE_P(
    Locks, StartUpLockTest,
    ::testing::Values(StartUpLock{"readShort", "BEGIN; SELECT count(*) FROM entries", true, true},
                      StartUpLock{"readLong", "BEGIN; SELECT count(*) FROM entries", true, false},
                      StartUpLock{"writeShort", "BEGIN IMMEDIATE; UPDATE entries SET key = key", true, true},
                      StartUpLock{"writeLong", "BEGIN IMMEDIATE; UPDATE entries SET key = key", true, false},
                      StartUpLock{"exclusiveShort", "BEGIN EXCLUSIVE", false, true},
                      StartUpLock{"exclusiveLong", "BEGIN EXCLUSIVE", false, false}),
    [](const ::testing::TestParamInfo<StartUpLock>& info) { return std::string(info.param.name); });

TEST_F(StoreTransactionTest, AWriteThatMeetsALockIsRetriedUntilItLands) {
    SqliteStore store(file, kShortWaitMs);
    store.setInt("TotalCoins", 10);
    OtherConnection other(file);
    // A reader holding its transaction open across the payout: the commit can't get the file.
    ASSERT_EQ(other.exec("BEGIN"), SQLITE_OK);
    ASSERT_EQ(other.one("SELECT count(*) FROM entries"), "1");
    Log::Capture log;
    EXPECT_FALSE(
        store.update([](KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + 500); }));
    EXPECT_EQ(store.getInt("TotalCoins"), 510);
    store.flush();  // still held: still waiting
    EXPECT_EQ(store.unwrittenChanges(), 1u);
    EXPECT_EQ(log.count("Saved data couldn't be written to " + file.string() +
                        " (database is locked): the change is kept and written when the file is free"),
              1)
        << "logged once while it keeps failing";
    // Meanwhile another writer adds coins: the retry runs the change again on the file's value.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    ASSERT_EQ(other.exec("UPDATE entries SET int_value = int_value + 1 WHERE key = 'TotalCoins'"), SQLITE_OK);
    store.flush();
    EXPECT_EQ(store.unwrittenChanges(), 0u);
    EXPECT_EQ(other.one("SELECT int_value FROM entries WHERE key = 'TotalCoins'"), "511");
    EXPECT_EQ(store.getInt("TotalCoins"), 511);
}

TEST_F(StoreTransactionTest, ClosingWithUnwrittenChangesTriesOnceMoreThenNamesWhatIsLost) {
    {
        SqliteStore store(file, kShortWaitMs);
        store.setInt("TotalCoins", 1);
        OtherConnection other(file);
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        store.setInt("TotalCoins", 2);
        store.setString("BikeSpeed1", "0.3|0.4|0.5");
        Log::Capture log;
        {
            SqliteStore closing(file, kShortWaitMs);  // a second game closes while the lock is held
            closing.setInt("number", 3);
        }
        EXPECT_TRUE(log.contains("on closing (database is locked): lost the changes to 'number'"));
        ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    }  // the lock is gone: closing writes what waited
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 2);
    EXPECT_EQ(reopened.getString("BikeSpeed1"), "0.3|0.4|0.5");
    EXPECT_FALSE(reopened.hasKey("number"));
}

TEST_F(StoreTransactionTest, RowsThatCantBeReadMoveToASideTableAndTheRestIsKept) {
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 4321);
        store.setString("BikeSpeed1", "0.3|0.4|0.5");
    }
    {
        OtherConnection other(file);
        other.exec("PRAGMA ignore_check_constraints = 1");
        ASSERT_EQ(other.exec("INSERT INTO entries VALUES ('BestScore', 'float', 1, NULL)"), SQLITE_OK);
        ASSERT_EQ(other.exec("INSERT INTO entries VALUES ('NitrousCount', 'int', 'many', NULL)"), SQLITE_OK);
        ASSERT_EQ(other.exec("INSERT INTO entries VALUES ('sound', 'string', NULL, NULL)"), SQLITE_OK);
    }
    Log::Capture log;
    SqliteStore store(file);
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_EQ(store.getInt("TotalCoins"), 4321);
    EXPECT_EQ(store.getString("BikeSpeed1"), "0.3|0.4|0.5");
    for (const char* key : {"BestScore", "NitrousCount", "sound"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(log.contains(std::string("Saved entry '") + key + "'")) << key;
    }
    EXPECT_EQ(log.lines().size(), 3u);
    OtherConnection other(file);
    EXPECT_EQ(other.one("SELECT raw FROM unreadable_entries WHERE key = 'BestScore'"),
              "key='BestScore' type='float' int_value='1' text_value=NULL");
    EXPECT_EQ(other.one("SELECT count(*) FROM unreadable_entries"), "3");
    EXPECT_EQ(other.one("PRAGMA quick_check"), "ok");

    Log::Capture again;
    SqliteStore reopened(file);
    EXPECT_TRUE(again.lines().empty());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 4321);
    // A bad row written while the game runs moves aside at the game's next write.
    other.exec("PRAGMA ignore_check_constraints = 1");
    ASSERT_EQ(other.exec("INSERT INTO entries VALUES ('MagnetCount', 'bool', 1, NULL)"), SQLITE_OK);
    reopened.setInt("BestScore", 9);
    EXPECT_EQ(again.lines().size(), 1u);
    EXPECT_TRUE(again.contains("Saved entry 'MagnetCount'"));
    EXPECT_EQ(other.one("SELECT count(*) FROM unreadable_entries"), "4");
}

}  // namespace
}  // namespace engine
