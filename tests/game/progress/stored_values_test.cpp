// The one rule for stored numbers: every kind of bad value, read through the real SQLite store, comes
// back as the rule says, logs one line naming the key and leaves the stored row alone.
#include "game/progress/stored_values.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/progress/stored_changes.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Stat = BikeConfiguration::Stat;

// Every instance in a process uses the same folder, so two must not be alive at once: the second
// would delete the first one's files. A store on the file has to be declared after this object, so
// that it closes before the folder is removed. The constructor leaves no folder behind; opening
// the store has to create it.
struct TempSave {
    fs::path dir = fs::temp_directory_path() / ("stored_values_" + std::to_string(::getpid()));
    TempSave() { fs::remove_all(dir); }
    ~TempSave() { fs::remove_all(dir); }
    fs::path file() const { return dir / "save.db"; }
};

struct IntCase {
    std::function<void(engine::KeyValueStore&)> write;
    std::function<int(const engine::KeyValueStore&)> read;
    std::string_view key;
    int expected;
    bool logs;
};

TEST(StoredValues, IntCountersFollowTheRuleOnARealSave) {
    // Negative counts read as 0, and those above a limit read as the limit: 2147483638 nitrous
    // becomes 100 and 9 magnets become 4. The balance has no upper limit of this kind, so INT_MAX
    // passes without a line. Text reads as 0 with a line, while an absent key gives 0 silently.
    const IntCase cases[] = {
        {[](auto& s) { s.setInt("NitrousCount", 2147483638); }, stored::nitrousCount, "NitrousCount", 100,
         true},
        {[](auto& s) { s.setInt("NitrousCount", -5); }, stored::nitrousCount, "NitrousCount", 0, true},
        {[](auto& s) { s.setInt("NitrousCount", 37); }, stored::nitrousCount, "NitrousCount", 37, false},
        {[](auto& s) { s.setString("NitrousCount", "lots"); }, stored::nitrousCount, "NitrousCount", 0, true},
        {[](auto& s) { s.setInt("MagnetCount", 9); }, stored::magnetCount, "MagnetCount", 4, true},
        {[](auto& s) { s.setInt("MagnetCount", INT_MIN); }, stored::magnetCount, "MagnetCount", 0, true},
        {[](auto& s) { s.setInt("TotalCoins", -1); }, stored::balance, "TotalCoins", 0, true},
        {[](auto& s) { s.setInt("TotalCoins", INT_MAX); }, stored::balance, "TotalCoins", INT_MAX, false},
        {[](auto& s) { s.setInt("number", -3); },
         [](const auto& s) { return stored::counter(s, keys::ScreenshotNumber); }, "number", 0, true},
        {[](auto& s) { s.setInt("tiltPlayTimes", 2); },
         [](const auto& s) { return stored::counter(s, keys::TiltPlayTimes); }, "tiltPlayTimes", 2, false},
        {[](auto&) {}, stored::balance, "TotalCoins", 0, false},
    };
    for (const IntCase& c : cases) {
        TempSave save;
        {
            // The writing store is closed before the file is opened again, so the value under test
            // has been through the disk.
            engine::SqliteStore store(save.file());
            c.write(store);
        }
        engine::SqliteStore store(save.file());
        const bool hadKey = store.hasKey(c.key);
        // The fallback of -7 is stored by none of the cases, so it can't be mistaken for a saved
        // number. The comparison after the read would then show a key that had been created or a
        // number that had been corrected in place.
        const int raw = store.getInt(c.key, -7);
        // Started after the raw read, so only lines from the reader under test are counted.
        engine::Log::Capture log;
        EXPECT_EQ(c.read(store), c.expected) << c.key;
        int naming = 0;
        for (const std::string& line : log.lines())
            naming += line.find("'" + std::string(c.key) + "'") != line.npos;
        EXPECT_EQ(naming, c.logs ? 1 : 0) << c.key;
        EXPECT_EQ(store.hasKey(c.key), hadKey);
        EXPECT_EQ(store.getInt(c.key, -7), raw) << "the stored row is left alone";
    }
}

TEST(StoredValues, StatTriplesAreFiniteAndInsideZeroToOne) {
    // Bike index 2 goes with the key "BikeBrake3", as stat keys count from 1.
    const std::vector<float> bike3Brake = BikeConfiguration::defaultTriple(Stat::Brake, 2);
    // Text that does not give three finite numbers loses the whole triple to the bike's default:
    // "inf|0.5|0.6" does not keep its 0.5. Finite numbers outside the range are clamped one by one
    // instead, so "1.5|-2|0.5" becomes 1, 0 and 0.5.
    const struct {
        std::string text;
        std::vector<float> expected;
        bool logs;
    } cases[] = {
        {"nan|nan|nan", bike3Brake, true},
        {"inf|0.5|0.6", bike3Brake, true},
        {"0.4|0.5", bike3Brake, true},
        {"0.4|0.5|0.6|0.7", bike3Brake, true},
        {"fast", bike3Brake, true},
        {"1.5|-2|0.5", {1.0f, 0.0f, 0.5f}, true},
        {"0.4|0.5|0.6", {0.4f, 0.5f, 0.6f}, false},
    };
    for (const auto& c : cases) {
        engine::MemoryStore store;
        store.setString("BikeBrake3", c.text);
        engine::Log::Capture log;
        EXPECT_EQ(stored::statTriple(store, Stat::Brake, 2), c.expected) << c.text;
        EXPECT_EQ(log.contains("'BikeBrake3'"), c.logs) << c.text;
        // There is one line per triple, even where two of its numbers were clamped.
        EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u) << c.text;
        EXPECT_EQ(store.getString("BikeBrake3"), c.text);
    }
    engine::MemoryStore empty;
    EXPECT_TRUE(stored::statTriple(empty, Stat::Speed, 0).empty()) << "never saved is not an error";
    // Bikes run from 0 to 5. An index outside them gives three zeros, which differs from the empty
    // result for a bike whose stats were never saved.
    EXPECT_EQ(stored::statTriple(empty, Stat::Speed, 7), (std::vector<float>{0, 0, 0}));
}

TEST(StoredValues, CounterArraysOfTheWrongLengthReadAsAbsent) {
    // Exactly three numbers are expected. A wrong count or text gives an empty array, but a
    // negative entry is raised to 0 by itself and the others stay: "-4|2|0" reads as 0, 2, 0.
    const struct {
        std::string text;
        std::vector<int> expected;
    } cases[] = {{"1|2|3", {1, 2, 3}}, {"1|2", {}}, {"1|2|3|4", {}}, {"-4|2|0", {0, 2, 0}}, {"a|b|c", {}}};
    for (const auto& c : cases) {
        engine::MemoryStore store;
        store.setString("bikeupdate1", c.text);
        EXPECT_EQ(stored::counterArray(store, keys::bikeupdate(1)), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Two games on one save: each change reads the file's value inside its transaction, by the rule.
// Settings that pick one of a few choices: anything else reads as the default with one log line.
TEST(StoredValues, SettingsOutsideTheirChoicesFallBackToTheDefault) {
    const struct {
        std::function<void(engine::KeyValueStore&)> write;
        int expected;
        const char* logged;  // nullptr: no line
    } cases[] = {
        {[](engine::KeyValueStore&) {}, 1, nullptr},
        {[](engine::KeyValueStore& s) { s.setInt("ghost", 0); }, 0, nullptr},
        {[](engine::KeyValueStore& s) { s.setInt("ghost", 1); }, 1, nullptr},
        {[](engine::KeyValueStore& s) { s.setInt("ghost", 2); }, 1,
         "Saved value 'ghost' (2) is unusable: read as 1"},
        {[](engine::KeyValueStore& s) { s.setInt("ghost", -5); }, 1, "'ghost' (-5) is unusable"},
        {[](engine::KeyValueStore& s) { s.setString("ghost", "on"); }, 1, "'ghost' (\"on\") is unusable"},
    };
    for (const auto& c : cases) {
        engine::MemoryStore store;
        c.write(store);
        engine::Log::Capture log;
        // The 2 is the number of choices, which makes 0 and 1 valid and 2 the first value refused.
        // The fallback of 1 is the key's own default.
        EXPECT_EQ(stored::setting(store, keys::GhostRide, 2), c.expected);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
        }
    }
}

// The two switches keep their own reading rule (the screens decide what a value means) but a stored
// value other than 0 or 1 is told, naming the key; read from a real save as a player's machine has it.
TEST(StoredValues, TheTwoSwitchesKeepTheirRuleAndTellAValueNeitherZeroNorOne) {
    TempSave save;
    // Numbers come back unchanged even when they are logged, 7 as 7 and -1 as -1, so callers must
    // cope with values other than 0 and 1. Text holds no number and gives the key's default.
    const struct {
        const keys::IntKey* key;
        std::function<void(engine::KeyValueStore&)> write;
        int expected;
        const char* logged;  // nullptr: no line
    } cases[] = {
        {&keys::ControMode, [](engine::KeyValueStore&) {}, 0, nullptr},
        {&keys::ControMode, [](engine::KeyValueStore& s) { s.setInt("ControMode", 1); }, 1, nullptr},
        {&keys::ControMode, [](engine::KeyValueStore& s) { s.setInt("ControMode", 7); }, 7,
         "Saved value 'ControMode' (7) is neither 0 nor 1: read by its own rule"},
        {&keys::ControMode, [](engine::KeyValueStore& s) { s.setInt("ControMode", -1); }, -1,
         "'ControMode' (-1)"},
        {&keys::ControMode, [](engine::KeyValueStore& s) { s.setString("ControMode", "tilt"); }, 0,
         "'ControMode' (\"tilt\") is neither 0 nor 1"},
        {&keys::Sound, [](engine::KeyValueStore&) {}, 1, nullptr},
        {&keys::Sound, [](engine::KeyValueStore& s) { s.setInt("sound", 0); }, 0, nullptr},
        {&keys::Sound, [](engine::KeyValueStore& s) { s.setInt("sound", 2); }, 2,
         "Saved value 'sound' (2) is neither 0 nor 1"},
    };
    for (const auto& c : cases) {
        // The one folder serves all rounds and is emptied before each, so a value from the
        // previous case can't be read by the next. The previous store was closed when its round
        // ended.
        fs::remove_all(save.dir);
        engine::SqliteStore store(save.file());
        c.write(store);
        engine::Log::Capture log;
        EXPECT_EQ(stored::switchValue(store, *c.key), c.expected) << c.key->name;
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.key->name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
        }
    }
}

// A replay's pinned values stand in for the save's in every reader, and unpinning gives the save back.
TEST(StoredValues, PinnedValuesStandInForTheSaveUntilUnpinned) {
    engine::MemoryStore store;
    store.setInt("NitrousCount", 7);
    store.setString("BikeSpeed1", "0.5|0.5|0.5");
    // Pins are text whatever the key's type, and they pass through the same rules as saved values:
    // "140" is capped at the nitrous limit, and "3" is no valid choice for the ghost and reads as
    // 1.
    stored::pin({{"NitrousCount", "140"}, {"BikeSpeed1", "0.25|1|0"}, {"BikeBrake1", ""}, {"ghost", "3"}});
    EXPECT_EQ(stored::nitrousCount(store), stored::kMaxNitrousCount) << "the pinned value, by the same rule";
    EXPECT_EQ(stored::statTriple(store, Stat::Speed, 0), (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_TRUE(stored::statTriple(store, Stat::Brake, 0).empty()) << "pinned as never saved";
    EXPECT_EQ(stored::setting(store, keys::GhostRide, 2), 1);
    // The pins are held outside the store, so without this call they would reach into later tests
    // in the process.
    stored::unpinAll();
    EXPECT_EQ(stored::nitrousCount(store), 7);
    EXPECT_EQ(stored::statTriple(store, Stat::Speed, 0), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(store.getInt("NitrousCount"), 7) << "pins never write";
}

TEST(StoredChanges, TwoGamesOnOneSaveKeepEachOthersCoinsAndPurchases) {
    TempSave save;
    // Both stores stay open on one file throughout, so each change has to start from what the
    // other has written and not from what was loaded at opening.
    engine::SqliteStore a(save.file()), b(save.file());
    a.setInt("TotalCoins", -40);  // an out-of-range balance reads as 0 and stays untouched until written
    // The stored -40 counts as 0, so the balance becomes 300 here and 500 after the other game's
    // 200.
    stored::addToBalance(a, 300);
    stored::addToBalance(b, 200);
    // One coin more than the 500 available is refused, while spending exactly 500 succeeds and
    // leaves 0. The callback writes the purchase as part of the same spend.
    EXPECT_FALSE(stored::spend(a, 501, [](auto& s) { keys::set(s, keys::isBIKEPurchased(1), 1); }));
    EXPECT_TRUE(stored::spend(a, 500, [](auto& s) { keys::set(s, keys::isBIKEPurchased(1), 1); }));
    stored::changeInt(b, keys::NitrousCount, [](int n) { return n + 5; });
    b.setInt("MagnetCount", 70);
    // The change works on the value after the limit is applied: 70 counts as 4, and one less is
    // stored as 3.
    stored::changeInt(a, keys::MagnetCount, [](int n) { return n - 1; });  // 70 reads as 4
    stored::changeIntArray(b, keys::bikeupdate(0), [](std::vector<int>& v) { v = {1, 0, 0}; });
    // This needs the array the other game has just written: the checked access would throw on an
    // empty one. The second counter goes from 0 to 1, giving "1|1|0".
    stored::changeIntArray(a, keys::bikeupdate(0), [](std::vector<int>& v) { ++v.at(1); });

    // A third store opened on the file shows what was really written, apart from what the two
    // games hold in memory.
    engine::SqliteStore reopened(save.file());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 0);
    EXPECT_EQ(reopened.getInt("isBIKE1Purchased"), 1);
    EXPECT_EQ(reopened.getInt("NitrousCount"), 5);
    EXPECT_EQ(reopened.getInt("MagnetCount"), 3);
    EXPECT_EQ(reopened.getString("bikeupdate0"), "1|1|0");
}

}  // namespace
}  // namespace game
