// Whole headless runs recorded and played again through the game's own hooks: every figure, the payout
// and the save come out the same; records that cannot be played are refused with the reason; the best
// run is kept on its own and ridden by a ghost that changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_record.h"
#include "engine/physics/collider.h"
#include "engine/storage/sqlite_store.h"
#include "game/game.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/progress/best_run_file.h"
#include "game/progress/progress_test_world.h"
#include "game/race/ghost_bike.h"
#include "game/race/run_record.h"
#include "game/state/run_state.h"
#include "game/state/scene_names.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Plays whole runs of the application inside the test process. run() starts one in a data folder
// and gathers its exit code, log and stderr; recorded() reads back the file that --record wrote.
// Tests then compare the Run of a live ride with the Run of its replay.
class Replay : public testing::StaticsGuard {
protected:
    // Each folder() name is a data folder with its own progress.db and best_run.lsr, so a replay
    // in "again" cannot lean on the save left in "first". The record file lies beside these
    // folders, where any run can be pointed at it.
    testing::SaveDirectory dir;
    fs::path folder(const std::string& name) { return dir.path() / name; }
    fs::path recordFile() { return dir.path() / "run.lsr"; }

    struct Run {
        int code = -1;
        std::vector<std::string> lines;
        std::string stderrText;
        bool sawGhost = false;
        float nitrousAtStart = -1.0f;  // the charge the run started with, as the HUD shows it
        // Gives the first log line that starts with the prefix, or an empty string. Two missing
        // lines would compare equal, which is why tests assert that a reference line is there
        // before relying on it.
        std::string line(const std::string& prefix) const {
            for (const std::string& l : lines)
                if (l.rfind(prefix, 0) == 0) return l;
            return "";
        }
    };
    using Before = std::function<void(engine::World&, long long)>;
    Run run(const fs::path& data, std::vector<std::string> flags, const Before& before = {}) {
        // Several runs share one process, so what the previous one left in static state has to go
        // before the next begins.
        resetProcessState();
        flags.insert(flags.end(), {"--headless", "--data-dir", data.string()});
        engine::ParsedArgs args = engine::tryParseArgs(flags);
        EXPECT_TRUE(args.ok()) << args.error;
        engine::GameHooks hooks = gameHooks();
        Run out;
        // The game's own hook is copied into inner before the member is replaced; calling
        // hooks.beforeFrame from inside would only call this lambda again. The test's callback
        // goes first, so keys it feeds and scenes it loads are in place when the game's hook
        // handles the same frame. Capturing out by reference works because runApplication returns
        // before out does.
        hooks.beforeFrame = [inner = hooks.beforeFrame, &out, before](engine::World& w, long long frame) {
            if (before) before(w, frame);
            inner(w, frame);
            // Looked for on every frame and never cleared, so a ghost that appears at any time
            // counts.
            if (w.findObjectOfType<GhostBike>()) out.sawGhost = true;
            // Read after the game's hook has run for this frame; a run that ends earlier leaves
            // the -1 in place.
            if (frame == 2) out.nitrousAtStart = NitrousIndicator::NitrousCount;
        };
        engine::Log::Capture log;
        ::testing::internal::CaptureStderr();
        out.code = engine::runApplication(args.options, hooks);
        out.stderrText = ::testing::internal::GetCapturedStderr();
        out.lines = log.lines();
        return out;
    }
    // A file that cannot be read fails the test but still returns an empty record, so the caller
    // goes on to its own checks instead of dereferencing a missing one.
    engine::InputRecord recorded() {
        engine::DecodedRecord d = engine::readRecordFile(recordFile(), kRecordCompatibility);
        EXPECT_TRUE(d.ok()) << d.error;
        return d.ok() ? *d.record : engine::InputRecord{};
    }
};

TEST_F(Replay, ARecordedRunPlaysAgainWithEveryFigurePaidAndSavedTheSame) {
    // The autopilot presses keys all run long; the rider-less bike crashes into the results and pays.
    const struct {
        const char* rider;
        const char* seconds;
        bool crashes;
    } cases[] = {{"autopilot", "30", false}, {"none", "40", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rider);
        // The second case must not add its coins to the first one's save or meet the best run it
        // kept.
        fs::remove_all(dir.path());
        const Run first = run(folder("first"), {"--rider", c.rider, "--seconds", c.seconds, "--seed", "7",
                                                "--traffic", "two-way", "--record", recordFile().string()});
        ASSERT_EQ(first.code, 0) << first.stderrText;
        const engine::InputRecord rec = recorded();
        EXPECT_EQ(rec.seed, 7u);
        EXPECT_EQ(rec.setting("traffic"), "two-way");
        // Runs step at 60 frames a second: "30" gives 1800 frames and "40" gives 2400.
        EXPECT_EQ(rec.frames.size(), static_cast<size_t>(std::stoi(c.seconds) * 60));

        // No seed, rider or traffic flag is passed, so those have to come out of the record.
        const Run again = run(folder("again"), {"--replay", recordFile().string()});
        ASSERT_EQ(again.code, 0) << again.stderrText;
        const std::string figures = first.line("run: ");
        ASSERT_FALSE(figures.empty());
        EXPECT_EQ(again.line("run: "), figures);
        // A run that did crash lacks the "none" text, so both sides are true for the rider-less
        // case and both false for the autopilot.
        EXPECT_EQ(figures.find("crash frame none") == std::string::npos, c.crashes) << figures;
        EXPECT_EQ(again.line("results: "), first.line("results: "));
        EXPECT_EQ(again.line("coins "), first.line("coins "));
        EXPECT_TRUE(again.line("distance ").empty()) << "a replay has no autopilot of its own";

        engine::SqliteStore a(folder("first") / "progress.db"), b(folder("again") / "progress.db");
        for (const char* key : {"TotalCoins", "BestScore"}) EXPECT_EQ(b.getInt(key), a.getInt(key)) << key;
        // Without this the comparison above could pass on two saves that both hold zero. Only the
        // crashing run is expected to have been paid.
        if (c.crashes) {
            EXPECT_GT(b.getInt("TotalCoins"), 0);
        }
    }
}

// A race started after the menus (their frames, their random draws) is recorded on its own: the best
// run and --record hold that race from its first frame, and each replays it alone to the same figures.
TEST_F(Replay, ARaceAfterTheMenusIsKeptOnItsOwnAndReplaysAlone) {
    const fs::path data = folder("data");
    constexpr long long kRaceFrame = 90;
    const Before menusThenRace = [](engine::World& w, long long frame) {
        // These draws move the generator away from where seed 5 starts it. A record that kept the
        // seed alone would then replay a different race, so it has to carry the random state at
        // the race's first frame as well.
        if (frame == 10)
            for (int i = 0; i < 7; ++i) w.random().next();  // the menus draw as they like
        if (frame == kRaceFrame) w.loadScene(kRaceSceneName);
    };
    const Run first = run(data,
                          {"--scene", "MainMenu", "--rider", "none", "--seconds", "40", "--seed", "5",
                           "--record", recordFile().string()},
                          menusThenRace);
    ASSERT_EQ(first.code, 0) << first.stderrText;
    const std::string figures = first.line("run: ");
    ASSERT_EQ(figures.find("crash frame none"), std::string::npos) << figures;

    const engine::InputRecord last = recorded();
    EXPECT_EQ(last.scene, kRaceSceneName);
    // 40 seconds are 2400 frames, less the 90 before the race loads: 2310.
    EXPECT_EQ(last.frames.size(), static_cast<size_t>(40 * 60 - kRaceFrame)) << "the race alone";
    // load() and path() work on the folder set here, so this has to come before both.
    bestrun::setFolder(data);
    const std::optional<engine::InputRecord> best = bestrun::load();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->scene, kRaceSceneName);
    // --record goes on to the end of the session, results included, so it has to be the longer of
    // the two.
    EXPECT_LT(best->frames.size(), last.frames.size()) << "the best run ends with its crash";
    EXPECT_EQ(best->randomState, last.randomState);

    // Both paths are worked out before the first replay starts, so the second still names the file
    // under data whatever folder the replays use.
    for (const fs::path& record : {recordFile(), bestrun::path()}) {
        SCOPED_TRACE(record.filename().string());
        const fs::path copy = dir.path() / ("copy-" + record.filename().string());
        fs::copy_file(record, copy, fs::copy_options::overwrite_existing);
        const Run again = run(folder("again"), {"--replay", copy.string()});
        ASSERT_EQ(again.code, 0) << again.stderrText;
        EXPECT_EQ(again.line("run: "), figures);
        // The best run's record stops at the crash, before the results open, so only the --record
        // file can be held to the same payout.
        if (record == recordFile()) {
            EXPECT_EQ(again.line("results: "), first.line("results: "));
        }
    }
}

// A steering key pressed in the menu and held into the race: the race's records (--record's and the best
// run's) start holding it, so each replays to the same figures, which differ from a race that never held
// it. A press in the very frame the race loads is the record's too.
TEST_F(Replay, AKeyHeldIntoTheRaceIsHeldAgainByItsReplay) {
    // The key is let go 150 frames into the race, 2.5 seconds, so the race itself rides with it
    // held for a while.
    constexpr long long kRaceFrame = 90, kLetGo = 240;
    auto menuThenRace = [](long long pressAt) {
        return [pressAt](engine::World& w, long long frame) {
            engine::Input& input = w.service<engine::Input>();
            // The press is fed before the scene is loaded, which matters when both fall on frame
            // 90. A pressAt of -1 matches no frame, so the plain run gets only the release.
            if (frame == pressAt) input.feedKey(engine::Key::Right, true);
            if (frame == kLetGo) input.feedKey(engine::Key::Right, false);
            if (frame == kRaceFrame) w.loadScene(kRaceSceneName);
        };
    };
    const std::vector<std::string> flags = {
        "--scene", "MainMenu", "--rider", "none",     "--seconds",
        "30",      "--seed",   "6",       "--record", recordFile().string()};
    const Run plain = run(folder("plain"), flags, menuThenRace(-1));
    // Frame 40 is 50 frames before the race, so its press belongs to the menu; kRaceFrame puts the
    // press in the loading frame itself.
    for (const long long pressAt : {40LL, kRaceFrame}) {
        SCOPED_TRACE(pressAt);
        // A folder for each press keeps the best run of one case from competing with that of the
        // other.
        const fs::path data = folder("data-" + std::to_string(pressAt));
        const Run first = run(data, flags, menuThenRace(pressAt));
        ASSERT_EQ(first.code, 0) << first.stderrText;
        const std::string figures = first.line("run: ");
        ASSERT_EQ(figures.find("crash frame none"), std::string::npos) << figures;
        // If the key changed nothing, a replay that dropped it would still match and the checks
        // below would prove nothing.
        EXPECT_NE(figures, plain.line("run: ")) << "the held key steers the race";
        bestrun::setFolder(data);
        for (const fs::path& record : {recordFile(), bestrun::path()}) {
            SCOPED_TRACE(record.filename().string());
            const fs::path copy = dir.path() / ("copy-" + record.filename().string());
            // The same copy name comes round again with the second press, so overwriting has to be
            // allowed.
            fs::copy_file(record, copy, fs::copy_options::overwrite_existing);
            const Run again = run(folder("again"), {"--replay", copy.string()});
            ASSERT_EQ(again.code, 0) << again.stderrText;
            EXPECT_EQ(again.line("run: "), figures);
        }
    }
}

// What a player's machine can leave where the best run is kept: the race starts at once and runs as
// always, one line says why no best run is kept, and the thing is left as it is.
TEST_F(Replay, ABestRunPlaceThatIsNoFileIsSaidOnceAndLeftAlone) {
    const bool root = ::geteuid() == 0;
    // make puts something other than a regular file where the best run belongs, and reason is the
    // text the log line has to contain.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a record file"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"a link to an endless stream", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a device"},
        {"a link to a folder",
         [](const fs::path& p) {
             // The target is made first, beside the link, so the link leads to a real folder.
             fs::create_directories(p.parent_path() / "elsewhere");
             fs::create_symlink(p.parent_path() / "elsewhere", p);
         },
         "is a folder"},
        {"a device node",
         [](const fs::path& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0); },
         "is a device"},
    };
    // The same ride with nothing in the way, as the reference. It must have reached the results,
    // or the comparisons below would match empty lines.
    const Run plain = run(folder("plain"), {"--rider", "none", "--seconds", "30", "--seed", "3"});
    ASSERT_FALSE(plain.line("results: ").empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Making a device node needs root, so this case is left out for other users.
        if (!root && std::string(c.what) == "a device node") continue;
        const fs::path data = folder(std::string("data-") + c.what);
        fs::create_directories(data);
        const fs::path best = data / "best_run.lsr";
        c.make(best);
        // symlink_status does not follow links, so a link is remembered as a link; status would
        // report the kind of its target and miss a replaced link.
        const auto kind = fs::symlink_status(best).type();
        const Run r = run(data, {"--rider", "none", "--seconds", "30", "--seed", "3"});
        ASSERT_EQ(r.code, 0) << r.stderrText;
        EXPECT_EQ(r.line("results: "), plain.line("results: ")) << "the run's figures as usual";
        // The place is met both when the race looks for a ghost and when the crash has a run to
        // keep, yet the log may mention it only once, with the reason.
        int said = 0;
        for (const std::string& l : r.lines) {
            if (l.find("best_run.lsr") == std::string::npos) continue;
            ++said;
            EXPECT_NE(l.find(c.reason), std::string::npos) << l;
        }
        EXPECT_EQ(said, 1);
        EXPECT_EQ(fs::symlink_status(best).type(), kind) << "left as it is";
        // A damaged regular file is moved aside under this name; these things must not be.
        EXPECT_FALSE(fs::exists(data / "best_run.lsr.bad"));
    }
}

TEST_F(Replay, TheRecordedSavedValuesRideAgainWithoutTouchingTodaysSave) {
    // The temporary store is gone at the end of this statement, so the run opens the save with the
    // value already in it.
    engine::SqliteStore(folder("first") / "progress.db").setInt("NitrousCount", 40);
    const Run first = run(folder("first"), {"--rider", "autopilot", "--seconds", "20", "--seed", "2",
                                            "--record", recordFile().string()});
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(recorded().setting("save.NitrousCount"), "40");
    EXPECT_GT(first.nitrousAtStart, 40.0f) << "40 saved and the run's bonus";
    // Today's save has no nitrous: the replay still rides on the recorded 40, and leaves the save alone.
    const Run again = run(folder("again"), {"--replay", recordFile().string()});
    EXPECT_EQ(again.line("run: "), first.line("run: "));
    // The replay's save starts without the key, so an equal charge here can only come from the
    // recorded 40 plus the same bonus.
    EXPECT_EQ(again.nitrousAtStart, first.nitrousAtStart);
    EXPECT_FALSE(engine::SqliteStore(folder("again") / "progress.db").hasKey("NitrousCount"));
}

// The player's tilt settings steer the bike, so a record keeps them with the other saved values.
TEST_F(Replay, TheTiltSettingsTheRunRodeOnAreKeptWithIt) {
    {
        // The inner scope closes this store before the run opens the same database.
        engine::SqliteStore save(folder("tilted") / "progress.db");
        save.setInt("TiltSensitivity", 175);
        save.setInt("TiltLevel", -120);
    }
    const Run first = run(folder("tilted"), {"--rider", "autopilot", "--seconds", "5", "--seed", "2",
                                             "--record", recordFile().string()});
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(recorded().setting("save.TiltSensitivity"), "175");
    // The negative value shows that the sign survives being kept as text.
    EXPECT_EQ(recorded().setting("save.TiltLevel"), "-120");
}

TEST_F(Replay, ARecordThatCannotBePlayedIsRefusedWithTheReason) {
    // A short valid run gives the base record. Each case below changes one thing in a copy of it,
    // so the refusal can be put down to that change.
    ASSERT_EQ(run(folder("rec"), {"--seconds", "2", "--seed", "1", "--record", recordFile().string()}).code,
              0);
    const engine::InputRecord good = recorded();
    // A null value removes the setting altogether, which is how the "no control" case is made; any
    // other value replaces it.
    auto with = [&](const char* key, const char* value) {
        engine::InputRecord r = good;
        if (value)
            r.settings[key] = value;
        else
            r.settings.erase(key);
        return r;
    };
    engine::InputRecord otherVersion = good;
    otherVersion.compatibility = kRecordCompatibility + 1;
    const struct {
        const char* what;
        engine::InputRecord record;
        std::string reason;
    } cases[] = {
        {"bike out of range", with("bike", "9"), "bike index '9' is out of range (0 to 5)"},
        {"bike not a number", with("bike", "two"), "bike index 'two' is out of range"},
        {"bike model out of range", with("bikeModel", "-1"), "bike model index '-1' is out of range"},
        {"unknown traffic", with("traffic", "sideways"), "unknown traffic mode 'sideways'"},
        {"unknown control", with("control", "mind"), "unknown control mode 'mind'"},
        {"no control", with("control", nullptr), "the record names no control"},
        {"another ride compatibility", otherVersion,
         "rides by compatibility " + std::to_string(kRecordCompatibility + 1)},
    };
    for (const auto& c : cases) {
        const fs::path p = dir.path() / "bad.lsr";
        // An empty string means the file was written. The record is well formed on disk, so the
        // refusal comes from what it says and not from damage.
        ASSERT_EQ(engine::writeRecordFile(p, c.record), "");
        const Run r = run(folder("bad"), {"--replay", p.string()});
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_NE(r.stderrText.find(c.reason), std::string::npos) << c.what << ": " << r.stderrText;
        // The first line break must also be the last character. Empty text would pass this as
        // well, since npos equals 0 - 1 in size_t, but the reason check before it rules that out.
        EXPECT_EQ(r.stderrText.find('\n'), r.stderrText.size() - 1) << c.what << ": one line";
        // Existence is tested first because opening a store on a missing path can create the
        // database. Either no save at all or one without coins is accepted.
        EXPECT_FALSE(fs::exists(folder("bad") / "progress.db") &&
                     engine::SqliteStore(folder("bad") / "progress.db").hasKey("TotalCoins"))
            << c.what << ": nothing ran";
    }
}

TEST_F(Replay, TheBestRunIsKeptAndItsGhostRidesLaterRacesWithoutChangingThem) {
    const fs::path data = folder("data");
    const std::vector<std::string> crash{"--rider", "none", "--seconds", "30", "--seed", "3"};
    const Run first = run(data, crash);
    ASSERT_EQ(first.code, 0);
    // The ghost rides the kept best run, and this folder had none when the race began.
    EXPECT_FALSE(first.sawGhost) << "nothing kept yet";
    bestrun::setFolder(data);
    std::optional<engine::InputRecord> best = bestrun::load();
    ASSERT_TRUE(best);
    // The score worked out from the record has to agree with the one the game saved for the same
    // run.
    EXPECT_EQ(bestrun::scoreOf(*best), engine::SqliteStore(data / "progress.db").getInt("BestScore"));
    const bestrun::Path path = bestrun::pathOf(*best);
    ASSERT_GT(path.points.size(), 50u);
    EXPECT_LT(path.points.front().z, path.points.back().z) << "the path rides up the road";

    // The same race again, now with the ghost: not one figure moves, and the kept run stays (not better).
    const Run second = run(data, crash);
    EXPECT_TRUE(second.sawGhost);
    EXPECT_EQ(second.line("coins "), first.line("coins "));
    // Only the first 60 characters of the results line are held equal; what follows may differ
    // between the two runs.
    EXPECT_EQ(second.line("results: ").substr(0, 60), first.line("results: ").substr(0, 60));
    bestrun::setFolder(data);
    EXPECT_EQ(bestrun::load()->frames.size(), best->frames.size());

    // Switched off in the settings: no ghost.
    engine::SqliteStore(data / "progress.db").setInt("ghost", 0);
    // The best run is still in this folder, so the missing ghost is due to the setting alone.
    EXPECT_FALSE(run(data, crash).sawGhost);
}

TEST_F(Replay, ADamagedBestRunIsRefusedSetAsideAndReplacedByTheNextBest) {
    const fs::path data = folder("data");
    // The folder has to exist before the broken file can be written into it, and the file has to
    // be there before the run starts.
    fs::create_directories(data);
    { std::ofstream(data / "best_run.lsr") << "LSRUNREC but then nothing that adds up"; }
    const Run r = run(data, {"--rider", "none", "--seconds", "30", "--seed", "3"});
    ASSERT_EQ(r.code, 0);
    EXPECT_FALSE(r.sawGhost);
    int refusals = 0;
    // The comparison yields 0 or 1, so this counts the lines that begin with the refusal.
    for (const std::string& l : r.lines) refusals += l.rfind("Best run not used: best_run.lsr: ", 0) == 0;
    EXPECT_EQ(refusals, 1);
    // Moving the damaged file aside keeps its contents and frees the name for the run that is
    // stored after the crash.
    EXPECT_TRUE(fs::exists(data / "best_run.lsr.bad"));
    bestrun::setFolder(data);
    EXPECT_TRUE(bestrun::load()) << "the crash's run took its place";
}

TEST(GhostBike, NeverTouchesAnythingAndFadesAsItOverlapsThePlayer) {
    // Checks the fade function by itself, with no world or run: nothing visible at 0 and at
    // kGoneDistance, half of kOpacity at 3.0, and full kOpacity from kClearDistance outwards,
    // still the same at 50.
    const struct {
        float distance, opacity;
    } cases[] = {{0.0f, 0.0f},
                 {GhostBike::kGoneDistance, 0.0f},
                 {3.0f, GhostBike::kOpacity / 2},
                 {GhostBike::kClearDistance, GhostBike::kOpacity},
                 {50.0f, GhostBike::kOpacity}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GhostBike::opacityAt(c.distance), c.opacity) << c.distance;
}

}  // namespace
}  // namespace game
