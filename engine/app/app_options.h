#pragma once
// Command-line options of the lanesplit executable.
//   --headless            no window, silent audio, fixed 1/60 s frames, as fast as possible
//   --seconds N           headless or screenshot duration in simulated seconds (defaults 10 and 2)
//   --seed N              the world's random seed (default 1 headless and for screenshots, else the clock)
//   --scene NAME          the first scene, by its exact name (default: build index 0)
//   --data-dir DIR        saved data (default $XDG_DATA_HOME/lanesplit or ~/.local/share/lanesplit)
//   --width W --height H  requested resolution (default 1280 x 720)
//   --msaa N              anti-aliasing samples of the 3D view: 0 (off), 2, 4 or 8 (default: chosen for
//                         the renderer, 4 on a GPU and 0 on a software renderer)
//   --render-scale F      the 3D view's resolution as a share of the window's, 0.25 to 1 (default:
//                         chosen for the renderer, 1 on a GPU, smaller on a software renderer)
//   --screenshot FILE     play --seconds, render the last frame to FILE (PNG), exit
//   --dev                 developer mode (the game decides what that shows)
//   --traffic MODE        one-way | two-way, for the game to read
//   --rider WHO           autopilot | none | replay: who rides headless and screenshot runs, for the game
//                         to read; replay needs --replay
//   --record FILE         write what drives the run (seed, settings, frame times, inputs) to FILE at the end
//   --replay FILE         play a recorded run again, headless or in the window (its seed and frame times;
//                         not with --seed or --record); headless and screenshot runs ride with replay
//   --stats               print frame-time percentiles and draw calls when a window or screenshot run ends
//   --verbose             every log line on the terminal (by default only results, warnings, errors)
//   --version             for main() to print the release number and exit
//   --help
// Both "--flag value" and "--flag=value" work, for every flag that takes a value (one rule for all, new
// flags included); a flag given twice is refused. Numbers are strict: decimal digits only (a fraction for
// --seconds), no spaces around them, within range (--seconds above 0 and at most a year, --seed 0 to
// 2^64-1, --width/--height 64 to 16384). A value that is missing (the next argument is a flag or there is
// none) is an error naming the flag.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::string dataDir;  // empty: the user data directory
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --width or --height was on the command line (a kept window size yields)
    std::string screenshot;
    bool dev = false;
    std::string traffic;              // "", "one-way" or "two-way"
    std::string rider = "autopilot";  // "autopilot", "none" or "replay"
    std::string record;               // --record: where the run's record goes at the end
    std::string replay;               // --replay: the record to play
    bool stats = false;
    int msaa = -1;             // multisampling of the 3D view (0 off); -1: chosen for the renderer
    float renderScale = 0.0f;  // the 3D view's share of the window's resolution; 0: chosen for the renderer
    bool verbose = false;
    bool version = false;
    bool help = false;

    bool screenshotMode() const { return !screenshot.empty(); }
    bool replaying() const { return !replay.empty(); }
    // Simulated seconds of a headless or screenshot run.
    double runSeconds() const { return seconds.value_or(screenshotMode() ? 2.0 : 10.0); }
    std::filesystem::path dataDirectory() const;
    // Where relative screenshot names are written: <data dir>/screenshots.
    std::filesystem::path screenshotDirectory() const { return dataDirectory() / "screenshots"; }
};

struct ParsedArgs {
    AppOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

// Pure parse, for tests: never prints or exits.
ParsedArgs tryParseArgs(const std::vector<std::string>& args);
// For main(): on --help prints the usage to stdout and exits 0; on a bad argument prints the problem
// and the usage to stderr and exits with code 2.
AppOptions parseArgs(int argc, char** argv);
const char* usageText();

}  // namespace engine
