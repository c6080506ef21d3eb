/*
 * Turns the command line into an AppOptions, or into one message saying why it can't. parseArgs
 * copies argv and hands it to tryParseArgs, which walks the arguments once, checks each value
 * strictly and stops at the first bad one. Rules that tie several flags together wait until the
 * walk is over, because flags may come in any order. Printing and ending the process are left to
 * parseArgs, so the parse itself can be called freely.
 */
#include "engine/app/app_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/number_text.h"
#include "engine/storage/sqlite_store.h"

namespace engine {

namespace {

constexpr double kMaxSeconds = 365.0 * 24 * 3600;  // a year of simulated time
// The size check and its error message both use these limits, but usageText spells them out by
// hand, so change them together.
constexpr int kMinPixels = 64, kMaxPixels = 16384;

// A plain range test ignores the locale and is well defined for a negative char, which
// std::isdigit is not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits with an optional fraction ("90", "2.5"): no sign, spaces, exponent or hex.
bool parseSeconds(const std::string& s, double& out) {
    // Without a dot, npos makes the first substr take the whole text. "2.5" splits into "2" and
    // "5"; "5." and ".5" fail on an empty part, and "1.2.3" fails because its fraction "2.3" still
    // holds a dot.
    const size_t dot = s.find('.');
    const std::string whole = s.substr(0, dot), fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
    auto digits = [](const std::string& t) { return !t.empty() && std::all_of(t.begin(), t.end(), isDigit); };
    if (!digits(whole) || (dot != std::string::npos && !digits(fraction))) return false;
    const auto [ptr, ec] = fromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Decimal digits only, within the type's range.
template <class T>
bool parseInteger(const std::string& s, T& out) {
    // all_of is true for an empty string, hence the separate test. The digit test also turns away
    // the minus sign that from_chars would accept for a signed type.
    if (s.empty() || !std::all_of(s.begin(), s.end(), isDigit)) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A number too large for T comes back as an error code instead of wrapping:
    // 18446744073709551616 fails for a 64-bit seed.
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

const char* usageText() {
    return "usage: lanesplit [options]   (a value follows its flag as --flag VALUE or --flag=VALUE; each\n"
           "                              flag at most once)\n"
           "  --headless            run without a window or sound, as fast as possible\n"
           "  --seconds N           simulated seconds of a headless or screenshot run (10 / 2), at most a "
           "year\n"
           "  --seed N              random seed (a whole number, 0 to 2^64-1)\n"
           "  --scene NAME          first scene to load, its exact name: Splash, MainMenu, highWayGameplay\n"
           "                        or EngineDemo (default: the game's choice for a window or a headless "
           "run)\n"
           "  --data-dir DIR        where saved progress lives\n"
           "  --width W             requested width in pixels (1280; 64 to 16384)\n"
           "  --height H            requested height in pixels (720; 64 to 16384)\n"
           "  --screenshot FILE     play --seconds, save the last frame as a PNG and exit\n"
           "  --dev                 developer mode\n"
           "  --traffic MODE        one-way or two-way\n"
           "  --rider WHO           who rides headless runs: autopilot (default), none or replay\n"
           "  --record FILE         write the run's record (seed, settings, frame times, inputs) to FILE\n"
           "  --replay FILE         play a recorded run again (its own seed and frame times)\n"
           "  --stats               print frame-time percentiles and draw calls at the end of a window or\n"
           "                        screenshot run\n"
           "  --msaa N              anti-aliasing samples of the 3D view: 0 (off), 2, 4 or 8 (default: 4 on "
           "a\n"
           "                        GPU, 0 on a software renderer)\n"
           "  --render-scale F      the 3D view's resolution as a share of the window's, 0.25 to 1 "
           "(default:\n"
           "                        1 on a GPU, smaller on a software renderer; the HUD stays full size)\n"
           "  --verbose             every log line on the terminal (by default results, warnings, errors)\n"
           "  --version             print the version and exit\n"
           "  --help                show this help\n";
}

// An empty dataDir can only mean the flag was absent, as tryParseArgs refuses an empty --data-dir.
std::filesystem::path AppOptions::dataDirectory() const {
    return dataDir.empty() ? userDataDirectory("lanesplit") : std::filesystem::path(dataDir);
}

// Expects the arguments without the program name. After an error the options may be half filled,
// so check ok() before using them.
ParsedArgs tryParseArgs(const std::vector<std::string>& args) {
    ParsedArgs r;
    AppOptions& o = r.options;
    // The rider has a default, so its value alone can't tell whether --rider was typed; the replay
    // check below needs to know.
    bool riderGiven = false;
    std::vector<std::string> seen;  // each flag once: a second value would silently win
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so --data-dir=a=b gives "a=b". The optional keeps "--scene="
        // (an empty value) apart from "--scene" (no inline value).
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto fail = [&](const std::string& why) {
            r.error = why;
            return r;
        };
        // Both spellings of help count as one flag, so "-h --help" is refused as a repeat.
        const std::string name = flag == "-h" ? "--help" : flag;
        if (name.rfind("--", 0) == 0) {
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                return fail(name + " is given twice: give each flag once");
            seen.push_back(name);
        }
        // The value of a flag that takes one: inline, or the next argument unless that is a flag itself.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            // Only a double dash marks the next argument as a flag: "--seconds -5" takes "-5" as
            // its value and then fails the number check. A value that starts with two dashes can
            // still be given inline.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moves the loop's own index, so the value is not read again as an option.
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !inlineValue; };

        std::string v;
        if (flag == "--headless" || flag == "--dev" || flag == "--help" || flag == "-h" ||
            flag == "--stats" || flag == "--verbose" || flag == "--version") {
            if (!noValue()) return fail(flag + " takes no value");
            if (flag == "--headless")
                o.headless = true;
            else if (flag == "--stats")
                o.stats = true;
            else if (flag == "--dev")
                o.dev = true;
            else if (flag == "--verbose")
                o.verbose = true;
            else if (flag == "--version")
                o.version = true;
            else
                o.help = true;
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            // parseSeconds accepts "0", so the lower bound is tested here. The option is set only
            // once all the checks pass.
            if (!parseSeconds(v, s) || s <= 0 || s > kMaxSeconds)
                return fail("--seconds: '" + v + "' is not a number of seconds above 0 and at most a year (" +
                            std::to_string(static_cast<long long>(kMaxSeconds)) + ")");
            o.seconds = s;
        } else if (flag == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return fail("--seed needs a whole number");
            if (!parseInteger(v, s))
                return fail("--seed: '" + v + "' is not a whole number from 0 to 18446744073709551615");
            o.seed = s;
        } else if (flag == "--width" || flag == "--height") {
            int n = 0;
            if (!value(v)) return fail(flag + " needs a number of pixels");
            if (!parseInteger(v, n) || n < kMinPixels || n > kMaxPixels)
                return fail(flag + ": '" + v + "' is not a size in pixels (" + std::to_string(kMinPixels) +
                            " to " + std::to_string(kMaxPixels) + ")");
            (flag == "--width" ? o.width : o.height) = n;
            // Set even when the size typed equals the default, which width and height alone could
            // not show.
            o.sizeGiven = true;
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--screenshot") {
            // An empty string stands for "not given" in these options, so "--screenshot=" would
            // otherwise be dropped without a word.
            if (!value(v) || v.empty()) return fail(flag + " needs a value");
            (flag == "--scene" ? o.scene : flag == "--data-dir" ? o.dataDir : o.screenshot) = v;
        } else if (flag == "--record" || flag == "--replay") {
            if (!value(v) || v.empty()) return fail(flag + " needs a file");
            (flag == "--record" ? o.record : o.replay) = v;
        } else if (flag == "--msaa") {
            int n = 0;
            if (!value(v)) return fail("--msaa needs a number of samples");
            // The default of -1 can't be typed, since parseInteger takes no sign; 0 is a real
            // choice that turns multisampling off.
            if (!parseInteger(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
                return fail("--msaa: '" + v + "' is not 0, 2, 4 or 8 samples");
            o.msaa = n;
        } else if (flag == "--render-scale") {
            double f = 0;
            if (!value(v)) return fail("--render-scale needs a share of the window's resolution");
            // Borrows the parser for seconds, so "0.5" works and ".5" doesn't. The lower bound
            // keeps 0 free to mean that the scale was not given.
            if (!parseSeconds(v, f) || f < 0.25 || f > 1.0)
                return fail("--render-scale: '" + v + "' is not a share from 0.25 to 1");
            o.renderScale = static_cast<float>(f);
        } else if (flag == "--rider") {
            if (!value(v)) return fail("--rider needs autopilot, none or replay");
            // Whether "replay" has a record to play is checked after the loop, as --replay may
            // still follow.
            if (v != "autopilot" && v != "none" && v != "replay")
                return fail("--rider: '" + v + "' is not autopilot, none or replay");
            o.rider = v;
            riderGiven = true;
        } else if (flag == "--traffic") {
            if (!value(v)) return fail("--traffic needs one-way or two-way");
            if (v != "one-way" && v != "two-way")
                return fail("--traffic: '" + v + "' is not one-way or two-way");
            o.traffic = v;
        } else {
            // No value has been taken on this path, so args[i] is still the argument as typed,
            // including any "=value".
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // A replay brings its own seed and rider; recording it again would only copy it.
    if (o.replaying()) {
        // These checks don't return: with several conflicts, the last message set is the one
        // reported. This one must run before the rider is overwritten below.
        if (riderGiven && o.rider != "replay") r.error = "--replay rides with --rider replay, not " + o.rider;
        // Tests whether a seed is present, not its value, so --seed 0 is refused too.
        if (o.seed) r.error = "--seed cannot be used with --replay: the record has its own";
        if (!o.record.empty()) r.error = "--record cannot be used with --replay";
        if (!o.scene.empty()) r.error = "--scene cannot be used with --replay: the record starts in its own";
        // Makes --replay FILE alone equal to adding --rider replay.
        o.rider = "replay";
    } else if (o.rider == "replay") {
        r.error = "--rider replay needs --replay FILE";
    }
    return r;
}

AppOptions parseArgs(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ParsedArgs r = tryParseArgs(args);
    // Errors come before help: "--help --bogus" prints the problem and exits with 2.
    if (!r.ok()) {
        std::fprintf(stderr, "lanesplit: %s\n%s", r.error.c_str(), usageText());
        std::exit(2);
    }
    if (r.options.help) {
        std::fputs(usageText(), stdout);
        std::exit(0);
    }
    return r.options;
}

}  // namespace engine
