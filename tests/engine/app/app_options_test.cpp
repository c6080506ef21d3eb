/*
 * Feeds argument lists to the command-line parser and checks the resulting options or the reason
 * for refusal. The tests use tryParseArgs, which returns options and error text together, so a
 * rejected list can be examined within the test; the death test covers parseArgs, which ends the
 * process instead. Tables hold the number limits and the refused combinations, so a new rule
 * usually needs just another row.
 */
#include "engine/app/app_options.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AppOptionsTest, GoodFlagsFillTheOptions) {
    const ParsedArgs r =
        tryParseArgs({"--headless", "--seconds", "2.5", "--seed=42", "--scene", "MainMenu", "--data-dir",
                      "/tmp/x", "--width", "640", "--height=1136", "--screenshot", "out.png", "--dev",
                      "--traffic", "two-way", "--rider=none", "--msaa", "8"});
    // Stops the test here on a parse error, with its reason, before the options are compared one
    // by one.
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.runSeconds(), 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.dataDirectory(), "/tmp/x");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 1136);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.traffic, "two-way");
    EXPECT_EQ(o.rider, "none");
    EXPECT_EQ(o.msaa, 8);
    EXPECT_EQ(tryParseArgs({}).options.rider, "autopilot");
    EXPECT_FALSE(o.stats);

    const ParsedArgs run = tryParseArgs({"--record", "out.lsr", "--stats"});
    ASSERT_TRUE(run.ok()) << run.error;
    EXPECT_EQ(run.options.record, "out.lsr");
    EXPECT_TRUE(run.options.stats);
    // A replay file alone selects the replay rider. Naming that rider as well is allowed even
    // before the file, so whether the two agree can only be decided once all the arguments have
    // been read.
    for (const auto& flags : {std::vector<std::string>{"--replay", "in.lsr"},
                              std::vector<std::string>{"--rider", "replay", "--replay=in.lsr"}}) {
        const ParsedArgs replay = tryParseArgs(flags);
        ASSERT_TRUE(replay.ok()) << replay.error;
        EXPECT_EQ(replay.options.replay, "in.lsr");
        EXPECT_EQ(replay.options.rider, "replay") << "a replay rides itself";
    }
    // Zero is a valid --msaa value, so "not given" needs -1. The render scale starts at 0.25,
    // which leaves 0 free to mean the same on the next line.
    EXPECT_EQ(tryParseArgs({}).options.msaa, -1) << "chosen for the renderer";
    EXPECT_EQ(tryParseArgs({}).options.renderScale, 0.0f) << "chosen for the renderer";
    EXPECT_EQ(tryParseArgs({"--render-scale", "0.5"}).options.renderScale, 0.5f);
}

// One rule for every flag that takes a value: "--flag VALUE" and "--flag=VALUE" say the same.
TEST(AppOptionsTest, EveryValueFlagTakesBothSpellings) {
    // --replay is missing from this table because it refuses --seed, --scene and --record, which
    // are in it; it gets its own check at the end.
    const std::vector<std::pair<std::string, std::string>> flags = {
        {"--seconds", "3"},        {"--seed", "9"},          {"--scene", "MainMenu"},
        {"--data-dir", "/tmp/d"},  {"--width", "640"},       {"--height", "480"},
        {"--screenshot", "a.png"}, {"--traffic", "two-way"}, {"--rider", "none"},
        {"--record", "r.lsr"},     {"--msaa", "2"}};
    std::vector<std::string> spaced, joined;
    for (const auto& [flag, value] : flags) {
        spaced.insert(spaced.end(), {flag, value});
        joined.push_back(flag + "=" + value);
    }
    const ParsedArgs a = tryParseArgs(spaced), b = tryParseArgs(joined);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << b.error;
    // The two results are compared with each other, not with the table, so this finds a difference
    // between the spellings; the values themselves are checked in GoodFlagsFillTheOptions.
    EXPECT_EQ(a.options.seconds, b.options.seconds);
    EXPECT_EQ(a.options.seed, b.options.seed);
    EXPECT_EQ(a.options.scene, b.options.scene);
    EXPECT_EQ(a.options.dataDir, b.options.dataDir);
    EXPECT_EQ(a.options.width, b.options.width);
    EXPECT_EQ(a.options.height, b.options.height);
    EXPECT_EQ(a.options.screenshot, b.options.screenshot);
    EXPECT_EQ(a.options.traffic, b.options.traffic);
    EXPECT_EQ(a.options.rider, b.options.rider);
    EXPECT_EQ(a.options.record, b.options.record);
    EXPECT_EQ(a.options.msaa, b.options.msaa);
    const ParsedArgs replay = tryParseArgs({"--replay=x.lsr"});
    EXPECT_EQ(replay.options.replay, "x.lsr");
    EXPECT_NE(std::string(usageText()).find("--flag=VALUE"), std::string::npos) << "--help says so";
}

TEST(AppOptionsTest, NumbersAreStrictDecimalsWithinTheirRange) {
    // The limits are tested from both sides: 31536000 s is 365 days of 86400 s, sizes run from 64
    // to 16384, and 18446744073709551615 is the largest unsigned 64-bit value. One more than that
    // must be refused, not wrapped to 0.
    const struct {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--seconds", "31536000"}, true},
        {{"--seconds", "31536000.5"}, false},  // a year at most
        {{"--seconds", "1.5e17"}, false},
        {{"--seconds", "150000000000000000"}, false},
        {{"--seconds", " 5"}, false},
        {{"--seconds", "5 "}, false},
        {{"--seconds", "0x10"}, false},
        {{"--seconds", "0"}, false},
        {{"--seconds", "0.25"}, true},
        {{"--seconds", ".5"}, false},
        {{"--seconds", "inf"}, false},
        {{"--seed", "18446744073709551615"}, true},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", "0x10"}, false},
        {{"--seed", "+4"}, false},
        {{"--seed", " 4"}, false},
        {{"--width", "64"}, true},
        {{"--width", "63"}, false},
        {{"--height", "16384"}, true},
        {{"--height", "16385"}, false},
        {{"--width", "99999999999"}, false},
    };
    // The failure message reads two arguments, so each row needs both a flag and a value.
    for (const auto& c : cases)
        EXPECT_EQ(tryParseArgs(c.args).ok(), c.ok) << c.args[0] << " '" << c.args[1] << "'";
    // Acceptance alone would not prove the value intact: a detour through a double would round
    // this number up to 2 to the power of 64.
    EXPECT_EQ(tryParseArgs({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
}

TEST(AppOptionsTest, DefaultsDependOnTheMode) {
    const AppOptions none = tryParseArgs({}).options;
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(none.width, 1280);
    EXPECT_EQ(none.height, 720);
    // An absent seed stays distinguishable from any number the user could give, 0 included.
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_DOUBLE_EQ(none.runSeconds(), 10.0);
    // A requested screenshot shortens the default run from 10 s to 2 s.
    EXPECT_DOUBLE_EQ(tryParseArgs({"--screenshot", "a.png"}).options.runSeconds(), 2.0);
}

TEST(AppOptionsTest, BadArgumentsAreRejectedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the error text, so the wording around it can change without breaking the
        // row.
        const char* mentions;
    };
    // Two dashes mark the next flag, but one dash does not: "--seconds --headless" lacks a value,
    // whereas "--seconds -3" has one that is out of range. Repeats are refused even when both
    // values agree, and -h counts as --help, so giving both is a repeat reported under the long
    // name.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"play"}, "unknown option 'play'"},
        {{"--seconds"}, "--seconds needs"},
        {{"--seconds", "ten"}, "'ten' is not a number of seconds"},
        {{"--seconds", "-3"}, "at most a year"},
        {{"--seconds", "--headless"}, "--seconds needs"},  // a missing value never takes the next flag
        {{"--seed", "--dev"}, "--seed needs"},
        {{"--width", "--height", "200"}, "--width needs"},
        {{"--rider", "ghost"}, "'ghost' is not autopilot, none or replay"},
        {{"--rider", "replay"}, "--rider replay needs --replay FILE"},
        {{"--replay", "a.lsr", "--rider", "none"}, "--replay rides with --rider replay"},
        {{"--replay", "a.lsr", "--seed", "4"}, "the record has its own"},
        {{"--replay", "a.lsr", "--record", "b.lsr"}, "--record cannot be used with --replay"},
        {{"--record"}, "--record needs a file"},
        {{"--replay", "--headless"}, "--replay needs a file"},
        {{"--stats=1"}, "--stats takes no value"},
        {{"--msaa", "3"}, "'3' is not 0, 2, 4 or 8"},
        {{"--render-scale", "0.2"}, "'0.2' is not a share from 0.25 to 1"},
        {{"--render-scale", "2"}, "'2' is not a share from 0.25 to 1"},
        {{"--seconds", "5s"}, "'5s'"},
        {{"--seed", "1.5"}, "not a whole number"},
        {{"--seed", "-1"}, "not a whole number"},
        {{"--width", "0"}, "--width: '0'"},
        {{"--height", "abc"}, "--height: 'abc'"},
        {{"--traffic", "both"}, "'both' is not one-way or two-way"},
        {{"--scene"}, "--scene needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        // Each flag once, whichever way its value is written.
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--replay", "a.lsr", "--replay", "b.lsr"}, "--replay is given twice"},
        {{"--seconds=3", "--seconds", "3"}, "--seconds is given twice"},
        {{"--dev", "--headless", "--dev"}, "--dev is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"--width", "640", "--height", "480", "--width=800"}, "--width is given twice"},
        {{"--replay", "a.lsr", "--scene", "MainMenu"}, "--scene cannot be used with --replay"},
    };
    for (const Case& c : cases) {
        const ParsedArgs r = tryParseArgs(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // A list accepted by mistake has an empty error, so it fails here as well.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(AppOptionsDeathTest, BadArgumentExitsWithCodeTwoAndUsage) {
    // The program name comes first, as in main, so the count is 3; the lists for tryParseArgs
    // leave it out.
    const char* argv[] = {"lanesplit", "--seconds", "soon"};
    // GoogleTest runs the call in a child process and matches its error output. The (.|\n)* lets
    // the match run across line breaks from the reason to the usage text, which must follow it.
    EXPECT_EXIT(parseArgs(3, const_cast<char**>(argv)), ::testing::ExitedWithCode(2),
                "'soon' is not a number of seconds(.|\n)*usage: lanesplit");
}

TEST(AppOptionsTest, VersionAndVerboseAreSwitches) {
    const ParsedArgs r = tryParseArgs({"--verbose", "--version"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.verbose);
    EXPECT_TRUE(r.options.version);
    EXPECT_FALSE(tryParseArgs({}).options.verbose);
    // A switch refuses any value, even one that seems to agree with it, such as 1 or yes.
    EXPECT_FALSE(tryParseArgs({"--version=1"}).ok());
    EXPECT_FALSE(tryParseArgs({"--verbose=yes"}).ok());
    const std::string usage = usageText();
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--verbose"), std::string::npos);
}

}  // namespace
}  // namespace engine
