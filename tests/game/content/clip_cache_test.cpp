/*
 * Checks that a set of audio clips written to a cache file under a key string comes back
 * unchanged, and that a file which differs in key, names, lengths or content gives an empty list.
 * The fixture builds three small clips together with the list a reader expects, and the tests
 * write from the first and read against the second. The last test covers the choice of the cache
 * folder, which depends on environment variables of the whole process, so it saves them and puts
 * them back.
 */
#include "game/content/clip_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game::content {
namespace {

namespace fs = std::filesystem;

struct ClipCacheTest : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lanesplit_clip_cache_" + std::to_string(::getpid()));
    // Nothing in the fixture creates this folder or its parent, so the write has to make both.
    fs::path file = dir / "sub" / "sounds.bin";
    std::vector<engine::AudioClipPtr> clips;
    std::vector<ExpectedClip> expected;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<engine::AudioClip>();
            c->name = "clip" + std::to_string(i);
            // The clips have 100, 137 and 174 samples and different frequencies, so swapped clips
            // or a wrong offset in the file would show.
            for (int n = 0; n < 100 + 37 * i; ++n) c->samples.push_back(std::sin(0.1f * n * (i + 1)));
            // Filled before the clip is moved into the list on the next line, after which c is
            // empty.
            expected.push_back({c->name, c->samples.size()});
            clips.push_back(std::move(c));
        }
    }
    void TearDown() override {
        // The error_code form keeps a failed removal from throwing out of the clean-up.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// What was written comes back sample for sample, from a folder the write made itself, and no
// temporary file is left beside it.
TEST_F(ClipCacheTest, ReadsBackWhatItWrote) {
    ASSERT_TRUE(writeClipCache(file, "sounds 1 release 0.16.0", clips));
    const auto back = readClipCache(file, "sounds 1 release 0.16.0", expected);
    // Stops the test here on a wrong count, since the loop indexes the result by the number of
    // clips written.
    ASSERT_EQ(back.size(), clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(back[i]->name, clips[i]->name);
        // Floats are compared exactly, so the samples may not be rounded or converted on the way.
        EXPECT_EQ(back[i]->samples, clips[i]->samples);
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// A file that is not exactly this set under this key is not used: the caller makes the set again.
TEST_F(ClipCacheTest, RefusesAnythingElse) {
    ASSERT_TRUE(writeClipCache(file, "sounds 1 release 0.16.0", clips));
    // Taken once and used again after each rewrite below, which works because the same key and
    // clips give a file of the same size.
    const auto size = fs::file_size(file);
    auto longer = expected;
    // Clip 1 is now expected with 138 samples while the file holds 137.
    longer[1].frames += 1;
    auto renamed = expected;
    renamed[2].name = "other";
    auto fewer = expected;
    fewer.pop_back();
    EXPECT_TRUE(readClipCache(file, "sounds 2 release 0.16.0", expected).empty()) << "another version";
    EXPECT_TRUE(readClipCache(file, "sounds 1 release 0.17.0", expected).empty()) << "another release";
    EXPECT_TRUE(readClipCache(file, "sounds 1 release 0.16.0", longer).empty()) << "another length";
    EXPECT_TRUE(readClipCache(file, "sounds 1 release 0.16.0", renamed).empty()) << "another name";
    EXPECT_TRUE(readClipCache(file, "sounds 1 release 0.16.0", fewer).empty()) << "more clips";
    EXPECT_TRUE(readClipCache(dir / "missing.bin", "sounds 1 release 0.16.0", expected).empty());

    const std::vector<std::pair<std::string, std::function<void()>>> damage = {
        {"cut short", [&] { fs::resize_file(file, size - 5); }},
        {"grown", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "x"; }},
        {"not a number",
         [&] {
             // Opening for reading and writing keeps the contents; writing alone would empty the
             // file. Only the last four bytes change and the length stays right, so the refusal
             // has to come from looking at the value.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(size - sizeof(float)));
             const float nan = std::numeric_limits<float>::quiet_NaN();
             f.write(reinterpret_cast<const char*>(&nan), sizeof nan);
         }},
        {"not ours", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "RIFF....WAVEfmt "; }},
    };
    for (const auto& [what, harm] : damage) {
        // Written afresh before each kind of damage, so that the damages don't add up and each
        // refusal has a single cause.
        ASSERT_TRUE(writeClipCache(file, "sounds 1 release 0.16.0", clips));
        harm();
        EXPECT_TRUE(readClipCache(file, "sounds 1 release 0.16.0", expected).empty()) << what;
    }
}

// The cache folder follows the desktop's rules: an absolute XDG_CACHE_HOME, else HOME's .cache.
TEST(CacheDirectory, FollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copied into strings before the first setenv, because a later change to the environment may
    // invalidate the pointers. After this the pointers only tell whether a variable was set.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(cacheDirectory(), fs::path("/tmp/xdg/lanesplit"));
    // A relative path is passed over, so the folder comes from HOME instead.
    setenv("XDG_CACHE_HOME", "relative/dir", 1);
    setenv("HOME", "/home/rider", 1);
    EXPECT_EQ(cacheDirectory(), fs::path("/home/rider/.cache/lanesplit"));
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    // With neither variable there is no folder to name, and the result is an empty path.
    EXPECT_TRUE(cacheDirectory().empty());
    // A variable that was not set before is removed again, not left as an empty string.
    xdg ? setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace game::content
