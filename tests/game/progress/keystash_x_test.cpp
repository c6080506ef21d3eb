/*
 * Exercises the text form in which KeystashX keeps arrays in a key-value store. The setters join
 * the elements with bars and report whether anything was stored, and the getters split the text
 * and return an empty vector when the key is absent or an element does not parse. Float elements
 * go through floatText, so its precision decides what survives a round trip. Callers therefore
 * have to check for an empty result before indexing.
 */
#include "game/progress/keystash_x.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"

namespace game {
namespace {

TEST(KeystashX, FloatsAreWrittenInGeneralNotationWithSevenSignificantDigits) {
    // The sum 0.6f + 0.1f is slightly above 0.7f, and seven digits hide that difference. The same
    // limit turns 1234567.8 into 1234568, and small values switch to an exponent.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.3f, "0.3"},   {0.6f + 0.1f, "0.7"},    {66.0f, "66"},       {118.8f, "118.8"},
        {-2.5f, "-2.5"}, {1234567.8f, "1234568"}, {0.00001f, "1e-05"}, {0.0f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeystashX::floatText(c.value), c.text) << c.value;
}

TEST(KeystashX, ArraysAreStoredAsElementsJoinedByBars) {
    engine::MemoryStore store;
    EXPECT_TRUE(KeystashX::SetFloatArray(store, "f", {0.3f, 0.4f, 0.5f}));
    EXPECT_TRUE(KeystashX::SetIntArray(store, "prices", {1000, 1000, 1000}));
    EXPECT_TRUE(KeystashX::SetIntArray(store, "levels", {0, 0, 0}));
    EXPECT_TRUE(KeystashX::SetIntArray(store, "signed", {-7, 3}));
    EXPECT_TRUE(KeystashX::SetFloatArray(store, "one", {0.5f}));
    EXPECT_EQ(store.getString("f"), "0.3|0.4|0.5");
    EXPECT_EQ(store.getString("prices"), "1000|1000|1000");
    EXPECT_EQ(store.getString("levels"), "0|0|0");
    EXPECT_EQ(store.getString("signed"), "-7|3");
    EXPECT_EQ(store.getString("one"), "0.5");
}

TEST(KeystashX, AnEmptyArrayStoresNothingAndKeepsAnEarlierEntry) {
    engine::MemoryStore store;
    EXPECT_FALSE(KeystashX::SetFloatArray(store, "absent", {}));
    EXPECT_FALSE(store.hasKey("absent"));
    KeystashX::SetIntArray(store, "kept", {1, 2});
    // The false result is the caller's sign that the old text 1|2 is still there: an empty array
    // cannot be used to clear an entry.
    EXPECT_FALSE(KeystashX::SetIntArray(store, "kept", {}));
    EXPECT_EQ(store.getString("kept"), "1|2");
}

TEST(KeystashX, ReadsBackWhatItWrote) {
    engine::MemoryStore store;
    const std::vector<float> triple{0.5f, 0.6f, 0.7f};
    KeystashX::SetFloatArray(store, "t", triple);
    // Exact equality holds because these are short decimals. A float that needs more than seven
    // digits would come back changed, as 0.6f + 0.1f is written as 0.7 and read as 0.7f.
    EXPECT_EQ(KeystashX::GetFloatArray(store, "t"), triple);  // exactly the same floats

    store.setString("i", "7|8|9");
    EXPECT_EQ(KeystashX::GetIntArray(store, "i"), (std::vector<int>{7, 8, 9}));
    store.setString("single", "5");
    EXPECT_EQ(KeystashX::GetIntArray(store, "single"), (std::vector<int>{5}));
    EXPECT_TRUE(KeystashX::GetFloatArray(store, "never written").empty());
    EXPECT_TRUE(KeystashX::GetIntArray(store, "never written").empty());
}

TEST(KeystashX, TextTheWriterNeverProducesReadsAsEmptyAndIsLogged) {
    engine::MemoryStore store;
    engine::Log::Capture log;
    // One bad element spoils the whole array: a word, a gap between bars, no text at all, a
    // trailing bar and a trailing space are each refused, with no partial result.
    for (const char* text : {"0.3|x|0.5", "1||2", "", "4|", "0.5 "}) {
        store.setString("bad", text);
        EXPECT_TRUE(KeystashX::GetFloatArray(store, "bad").empty()) << '"' << text << '"';
    }
    store.setString("bad", "2.5");
    EXPECT_TRUE(KeystashX::GetIntArray(store, "bad").empty()) << "an int array with a float in it";
    // One line for each refused read: five float reads in the loop and the int read after it.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.contains("Saved array 'bad' is unreadable"));
}

}  // namespace
}  // namespace game
