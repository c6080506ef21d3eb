/*
 * Runs the SQLite-backed key-value store on real files in a scratch folder and checks what
 * outlasts the store object, what becomes of a file it can't use, and what it logs. The pattern is
 * to prepare a file, through a first store, as raw bytes or as SQL from a second connection, and
 * then open a store on that path and compare. Log captures begin before the store under test is
 * built, because the verdict on a file is logged while it opens. The last test stands apart: it
 * changes the process environment to see where user data goes, and puts it back.
 */
#include "engine/storage/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("lanesplit-sqlite-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left; the folder itself is
        // not created here.
        fs::remove_all(dir);
        file = dir / "saves" / "progress.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A file that can't be opened reads as an empty string, so a caller that needs the file to
    // exist must check that separately.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Finds copies by the ".corrupt-" in their names. Directory order is unspecified, so callers
    // must not rely on which copy comes first; the folder must exist, or the iterator throws.
    std::vector<fs::path> corruptCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    fs::path dir, file;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningTheFile) {
    {
        SqliteStore store(file);  // creates the missing folders
        EXPECT_TRUE(store.persistent());
        store.setInt("TotalCoins", 1250);
        store.setInt("BestScore", -1);
        store.setString("BikeSpeed1", "0.2|0.3|1");
        store.setString("empty", "");
        store.setString("unicode", "v\xC3\xA9lo \xE2\x9C\x93");
        store.setInt("startup", 1);
        store.deleteKey("startup");
        store.setString("ControMode", "1");
        store.setInt("ControMode", 1);  // the later type wins
    }
    // The first store is gone by now, so these values can only come from the file.
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("TotalCoins"), 1250);
    EXPECT_EQ(store.getInt("BestScore"), -1);
    EXPECT_EQ(store.getString("BikeSpeed1"), "0.2|0.3|1");
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty value is still a value: a store that confused it with a missing key would give
    // "default" here.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("unicode"), "v\xC3\xA9lo \xE2\x9C\x93");
    EXPECT_FALSE(store.hasKey("startup"));
    EXPECT_EQ(store.getInt("ControMode"), 1);
    EXPECT_EQ(store.getString("ControMode", "int"), "int");

    store.deleteAll();
    // Opened while the first store is still alive, so deleteAll must have reached the file without
    // waiting for that store to close.
    SqliteStore again(file);
    EXPECT_FALSE(again.hasKey("TotalCoins"));
}

TEST_F(SqliteStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // The explicit length 10 counts the zero byte (3 + 1 + 6); without it the string would end at
    // "nul".
    const std::vector<std::string> texts = {
        "'; DROP TABLE entries; --", "x'); DELETE FROM entries; --", "\" OR 1=1 --", "?1", ":key", "%_*",
        "line\nbreak\ttab",          std::string("nul\0inside", 10),
    };
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 42);
        for (size_t i = 0; i < texts.size(); ++i) {
            store.setString(texts[i], texts[i]);
            // The suffix gives the number a key of its own; under the same key it would replace
            // the string just stored.
            store.setInt(texts[i] + "#n", static_cast<int>(i));
        }
        // Pasted between quotes in a WHERE clause, this key would turn the condition into one that
        // is true for every row.
        store.deleteKey("' OR '1'='1");  // must delete nothing
    }
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("TotalCoins"), 42);
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.getString(texts[i]), texts[i]);
        // The default of -1 is no valid index, so a lost entry can't pass for the one that stored
        // 0.
        EXPECT_EQ(store.getInt(texts[i] + "#n", -1), static_cast<int>(i));
    }
}

TEST_F(SqliteStoreTest, ACorruptFileIsMovedAsideLoggedAndTheStoreStartsEmptyAndWorks) {
    // A file that is no database at all, and a database whose header was overwritten.
    std::string damagedDb;
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 999);
    }
    damagedDb = read(file);
    // A SQLite file starts with a 16-byte signature. The replacement is 16 bytes too, so the
    // length and everything after it stay those of a real save holding 999.
    damagedDb.replace(0, 16, "garbage-garbage!");
    const std::string cases[] = {"this is not a database, just some text\n", damagedDb};
    fs::remove(file);

    std::vector<std::string> expected;
    for (const std::string& bytes : cases) {
        write(file, bytes);
        Log::Capture log;
        SqliteStore store(file);
        ASSERT_EQ(log.lines().size(), 1u);
        const fs::path aside = store.movedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(aside.string()), std::string::npos) << log.lines()[0];
        EXPECT_EQ(read(aside), bytes);  // kept, byte for byte
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasKey("TotalCoins"));
        store.setInt("TotalCoins", 5);
        expected.push_back(bytes);
    }
    // Both damaged files are kept, even when moved aside within the same second.
    const auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> kept = {read(copies[0]), read(copies[1])};
    // Both lists are sorted because the copies come in directory order, not in the order they were
    // moved.
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);

    Log::Capture log;
    SqliteStore reopened(file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 5);
}

// Runs SQL on the file as another program would, with a connection of its own.
void execOn(const fs::path& file, const std::string& sql) {
    // SQLite creates a missing database file but not its missing folders.
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    // Closing the last connection to a WAL database folds its log into the main file, so the bytes
    // a test reads next are complete.
    sqlite3_close(db);
}

TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsMovedAsideUnchangedInside) {
    // The last field is the reason the log must give. Having the right columns is not enough: a
    // fifth column or a view with the same four is refused as well.
    const struct {
        const char* name;
        const char* sql;
        const char* why;
    } cases[] = {
        {"entries of other columns",
         "CREATE TABLE entries (key TEXT, value TEXT); INSERT INTO entries VALUES ('TotalCoins', '5')",
         "entries has the columns (key, value)"},
        {"entries with a column more",
         "CREATE TABLE entries (key TEXT, type TEXT, int_value INTEGER, text_value TEXT, owner TEXT)",
         "entries has the columns (key, type, int_value, text_value, owner)"},
        {"entries as a view",
         "CREATE TABLE t (a); INSERT INTO t VALUES (1); CREATE VIEW entries AS SELECT 'TotalCoins' AS key, "
         "'int' AS type, a AS int_value, NULL AS text_value FROM t",
         "entries is a view"},
        {"tables of its own, in its own journal mode",
         "PRAGMA journal_mode=WAL; CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x')",
         "it holds other tables and no entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        execOn(file, c.sql);
        const std::string before = read(file);
        Log::Capture log;
        SqliteStore store(file);
        const fs::path aside = store.movedAsideTo();
        ASSERT_FALSE(aside.empty());
        // SQLite records WAL mode in the file header, so even switching the journal mode before
        // refusing the file would show up here.
        EXPECT_EQ(read(aside), before) << "not one byte changed inside";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("it is not this game's save: ") + c.why), std::string::npos)
            << log.lines()[0];
        // Two of the foreign files do hold a TotalCoins entry, which must not leak into the new
        // save.
        EXPECT_FALSE(store.hasKey("TotalCoins"));
        store.setInt("TotalCoins", 7);
        SqliteStore reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 7);
    }
    // The save's own tables with a table someone added beside them stay a save.
    fs::remove_all(file.parent_path());
    {
        SqliteStore store(file);
        store.setInt("TotalCoins", 3);
    }
    execOn(file, "CREATE TABLE notes (text TEXT)");
    SqliteStore store(file);
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_EQ(store.getInt("TotalCoins"), 3);
}

TEST_F(SqliteStoreTest, AWriteATriggerDropsOrChangesIsLoggedNamingTheKey) {
    const struct {
        const char* name;
        const char* trigger;
    } cases[] = {
        {"insert ignored",
         "CREATE TRIGGER t BEFORE INSERT ON entries WHEN NEW.key = 'TotalCoins' "
         "BEGIN SELECT RAISE(IGNORE); END"},
        {"value changed after",
         "CREATE TRIGGER t AFTER INSERT ON entries WHEN NEW.key = 'TotalCoins' "
         "BEGIN UPDATE entries SET int_value = 0 WHERE key = NEW.key; END"},
        {"delete ignored",
         "CREATE TRIGGER t BEFORE DELETE ON entries WHEN OLD.key = 'TotalCoins' "
         "BEGIN SELECT RAISE(IGNORE); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        {
            // The value is stored before the trigger exists, so 100 is in place for the later
            // write to change or delete.
            SqliteStore store(file);
            store.setInt("TotalCoins", 100);
        }
        execOn(file, c.trigger);
        Log::Capture log;
        SqliteStore store(file);
        EXPECT_TRUE(store.movedAsideTo().empty());
        store.setInt("BestScore", 12);  // untouched by the trigger: stored without a word
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        // The case's name picks the write, so renaming it here or in the table alone would send it
        // down the other branch. The update asks for 100 + 50 = 150, which the triggers drop or
        // turn into 0.
        if (std::string(c.name) == "delete ignored")
            store.deleteKey("TotalCoins");
        else
            store.update([](KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + 50); });
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Saved value 'TotalCoins' didn't stay in " + file.string()),
                  std::string::npos)
            << log.lines()[0];
    }
}

TEST_F(SqliteStoreTest, AFolderThatCantBeMadeFallsBackToMemory) {
    // A regular file in the path makes creating the folder fail whatever rights the test runs
    // with, which a read-only folder would not do for root.
    write(dir / "blocker", "a file where the folder should be");
    Log::Capture log;
    SqliteStore store(dir / "blocker" / "sub" / "progress.db");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find((dir / "blocker" / "sub").string()), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(store.persistent());
    store.setInt("TotalCoins", 3);  // the game goes on for this session
    EXPECT_EQ(store.getInt("TotalCoins"), 3);
}

TEST(UserDataDirectory, FollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; the pointer is used
    // afterwards only to tell unset from empty.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(userDataDirectory("lanesplit"), fs::path("/data/x/lanesplit"));
    ::setenv("XDG_DATA_HOME", "", 1);
    const char* home = std::getenv("HOME");
    // Without a usable HOME there is no expected path to compare, so the check is skipped.
    if (home && *home) {
        EXPECT_EQ(userDataDirectory("lanesplit"), fs::path(home) / ".local/share/lanesplit");
    }
    // Later tests in this process share the environment, so a variable that was unset is removed
    // again rather than left empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
