#include "engine/app/app_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/storage/sqlite_store.h"

namespace engine {

namespace {

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

template <class T>
bool parseInteger(const std::string& s, T& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !s.empty() && ec == std::errc() && ptr == last;
}

}  // namespace

const char* usageText() {
    return "usage: lanesplit [options]\n"
           "  --headless            run without a window or sound, as fast as possible\n"
           "  --seconds N           simulated seconds of a headless or screenshot run (10 / 2)\n"
           "  --seed N              random seed (a whole number)\n"
           "  --scene NAME          first scene to load (default: the first of the build)\n"
           "  --data-dir DIR        where saved progress lives\n"
           "  --width W             requested width in pixels (1280)\n"
           "  --height H            requested height in pixels (720)\n"
           "  --screenshot FILE     play --seconds, save the last frame as a PNG and exit\n"
           "  --dev                 developer mode\n"
           "  --traffic MODE        one-way or two-way\n"
           "  --help                show this help\n";
}

std::filesystem::path AppOptions::dataDirectory() const {
    return dataDir.empty() ? userDataDirectory("lanesplit") : std::filesystem::path(dataDir);
}

ParsedArgs tryParseArgs(const std::vector<std::string>& args) {
    ParsedArgs r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto fail = [&](const std::string& why) {
            r.error = why;
            return r;
        };
        // The value of a flag that takes one: inline, or the next argument.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !inlineValue; };

        std::string v;
        if (flag == "--headless" || flag == "--dev" || flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
            if (flag == "--headless")
                o.headless = true;
            else if (flag == "--dev")
                o.dev = true;
            else
                o.help = true;
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!parseDouble(v, s) || s <= 0) return fail("--seconds: '" + v + "' is not a positive number");
            o.seconds = s;
        } else if (flag == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return fail("--seed needs a whole number");
            if (!parseInteger(v, s)) return fail("--seed: '" + v + "' is not a whole number");
            o.seed = s;
        } else if (flag == "--width" || flag == "--height") {
            int n = 0;
            if (!value(v)) return fail(flag + " needs a number of pixels");
            if (!parseInteger(v, n) || n < 16 || n > 16384)
                return fail(flag + ": '" + v + "' is not a size in pixels (16 to 16384)");
            (flag == "--width" ? o.width : o.height) = n;
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--screenshot") {
            if (!value(v) || v.empty()) return fail(flag + " needs a value");
            (flag == "--scene" ? o.scene : flag == "--data-dir" ? o.dataDir : o.screenshot) = v;
        } else if (flag == "--traffic") {
            if (!value(v)) return fail("--traffic needs one-way or two-way");
            if (v != "one-way" && v != "two-way")
                return fail("--traffic: '" + v + "' is not one-way or two-way");
            o.traffic = v;
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    return r;
}

AppOptions parseArgs(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ParsedArgs r = tryParseArgs(args);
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
