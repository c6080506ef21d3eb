// The window game, left alone for a while: nobody rides, so each run goes straight into a crash, the
// results screen opens and pays out, and a few seconds later "play again" is pressed. Resident memory is
// sampled every second; the curve goes to stdout ("t_s rss_mib runs heap_mib free_mib anon_mib") with a
// summary line at the end: start, peak and end, and the growth a minute after the second minute (a
// least-squares line through the samples from 120 s on). heap_mib is what malloc has handed out and not
// had back (the game's and the driver's), free_mib what it holds free, anon_mib what is resident and
// backed by no file: mapped libraries leave memory and come back as the machine needs, so a busy machine
// moves rss_mib by tens of MiB that are not the game's.
//
//   SDL_VIDEODRIVER=offscreen ./build/release/lanesplit_soak --minutes 10 --width 1280 --height 720
//
// --stay S keeps the results screen up S seconds (default 3) before play again.
//
// Any other flag is the game's own (--data-dir is worth giving, so the soak leaves a real save alone).
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/world.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/results/end_score_displayer.h"
#include "game/scenes/scene_list.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Resident {
    double all = 0, anonymous = 0;  // MiB: everything resident, and what no file backs
};

// Mapped files (the driver's libraries above all) come and go from memory as the machine needs it;
// the anonymous part is what the game and the driver allocated.
Resident resident() {
    std::ifstream status("/proc/self/status");
    Resident r;
    std::string word;
    while (status >> word) {
        double kib = 0;
        if (word == "VmRSS:" && status >> kib) r.all = kib / 1024.0;
        if (word == "RssAnon:" && status >> kib) r.anonymous = kib / 1024.0;
    }
    return r;
}

// The slope of a least-squares line through column `c` of the samples from 120 s on, in MiB a minute.
double perMinuteAfter(const std::vector<std::array<double, 3>>& samples, size_t c) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& s : samples) {
        if (s[0] < 120.0) continue;
        const double x = s[0] / 60.0;
        n += 1;
        sx += x;
        sy += s[c];
        sxx += x * x;
        sxy += x * s[c];
    }
    const double d = n * sxx - sx * sx;
    return n < 2 || d <= 0 ? 0.0 : (n * sxy - sx * sy) / d;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10;
    double stay = 3;  // seconds the results screen stays up before play again is pressed
    std::vector<std::string> gameArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--minutes" && i + 1 < argc) {
            minutes = std::atof(argv[++i]);
        } else if (a == "--stay" && i + 1 < argc) {
            stay = std::atof(argv[++i]);
        } else {
            gameArgs.push_back(a);
        }
    }
    engine::ParsedArgs parsed = engine::tryParseArgs(gameArgs);
    if (!parsed.ok() || minutes <= 0) {
        std::fprintf(stderr,
                     "lanesplit_soak: %s\nusage: lanesplit_soak --minutes N [--stay S] [game flags]\n%s",
                     parsed.ok() ? "--minutes must be above 0" : parsed.error.c_str(), engine::usageText());
        return 2;
    }
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A window opens on the splash; the soak rides races, so it starts in the race unless told otherwise.
    if (parsed.options.scene.empty()) parsed.options.scene = std::string(game::kRaceSceneName);

    struct Curve {
        Clock::time_point start = Clock::now(), nextSample = start;
        double first = -1, peak = 0, peakAt = 0, last = 0;
        Resident firstAll{}, lastAll{};
        std::vector<std::array<double, 3>> samples;  // t, rss, anonymous
        int runs = 0;
        Clock::time_point resultsOpened{};
        bool results = false;
    } curve;
    const auto end = curve.start +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes * 60));

    engine::GameHooks hooks = game::gameHooks();
    const auto stayFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stay));
    hooks.beforeFrame = [&curve, end, stayFor, gameFrame = hooks.beforeFrame](engine::World& world,
                                                                              long long frame) {
        if (gameFrame) gameFrame(world, frame);
        const auto now = Clock::now();
        if (now >= curve.nextSample) {
            const double t = std::chrono::duration<double>(now - curve.start).count();
            const Resident now = resident();
            curve.last = now.all;
            curve.lastAll = now;
            if (curve.first < 0) {
                curve.first = curve.last;
                curve.firstAll = now;
            }
            curve.samples.push_back({t, now.all, now.anonymous});
            if (curve.last > curve.peak) {
                curve.peak = curve.last;
                curve.peakAt = t;
            }
            const struct mallinfo2 heap = mallinfo2();
            std::printf("%.0f %.1f %d %.1f %.1f %.1f\n", t, curve.last, curve.runs,
                        static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
                        static_cast<double>(heap.fordblks) / (1 << 20), now.anonymous);
            std::fflush(stdout);
            curve.nextSample += std::chrono::seconds(1);
        }
        if (now >= end) world.requestQuit();
        const auto* results = world.findObjectOfType<game::EndScoreDisplayer>();
        if (!results) {
            curve.results = false;
            return;
        }
        if (!curve.results) {
            ++curve.runs;
            curve.results = true;
            curve.resultsOpened = now;
        }
        if (now - curve.resultsOpened < stayFor) return;
        if (game::UIControl* hud = game::UIControl::Static.get()) {
            curve.results = false;
            hud->press("PlayAgain");
            hud->release("PlayAgain");  // loads the race again at once
        }
    };
    const int code = engine::runApplication(parsed.options, hooks);
    std::printf(
        "soak: %.1f min at %dx%d, %d runs to the results, RSS start %.1f MiB, peak %.1f MiB at %.0f s, end "
        "%.1f MiB\n",
        minutes, parsed.options.width, parsed.options.height, curve.runs, curve.first, curve.peak,
        curve.peakAt, curve.last);
    std::printf(
        "soak: anonymous start %.1f MiB, end %.1f MiB; after minute 2 RSS grows %.3f MiB a minute, "
        "anonymous %.3f MiB a minute\n",
        curve.firstAll.anonymous, curve.lastAll.anonymous, perMinuteAfter(curve.samples, 1),
        perMinuteAfter(curve.samples, 2));
    return code;
}
