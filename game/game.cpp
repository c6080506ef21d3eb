#include "game/game.h"

#include <memory>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/content/app_icon.h"
#include "game/content/clip_cache.h"
#include "game/content/presentation.h"
#include "game/content/sounds.h"
#include "game/menus/level_selection.h"
#include "game/progress/best_run_file.h"
#include "game/progress/player_settings.h"
#include "game/progress/total_coins.h"
#include "game/progress/window_memory.h"
#include "game/race/demo_autopilot.h"
#include "game/race/run_record.h"
#include "game/race/traffic_census.h"
#include "game/results/end_score_displayer.h"
#include "game/results/run_earnings.h"
#include "game/scenes/scene_list.h"
#include "game/state/run_state.h"
#include "game/world/damage_manager.h"

namespace game {

void registerGame(engine::World& world, const engine::AppOptions& options) {
    registerScenes(world);
    if (auto* store = world.findService<engine::KeyValueStore>()) {
        const PlayerSettings settings = PlayerSettings::read(*store);
        PlayerSettings::applyDisplay(world, settings);
        PlayerSettings::applyVolumes(settings);
    }
    devMode = options.dev;  // the wallet's G and D keys exist only for developers
    bestrun::setFolder(options.dataDirectory());
    if (options.traffic == "one-way") state::choices.trafficMode = 0;
    if (options.traffic == "two-way") state::choices.trafficMode = 1;
}

namespace {

// What the results screen shows once its count-ups have run: the run's counters, what each earned (the
// screen's own arithmetic), the score, the payout and the best score.
std::string resultsReport(const EndScoreDisplayer& results) {
    const RunCounters run{state::run.collectedCoinsCounts, state::run.distanceTravelled, state::run.overTakes,
                          state::run.destroyCars};
    const RunEarnings earned = earningsOf(run);
    auto n = [](int v) { return std::to_string(v); };
    return "results: coins " + n(run.collectedCoins) + " (+" + n(earned.coinCash) + "), distance " +
           distanceKmText(run.distanceTravelled) + " (+" + n(earned.distanceCash) + "), overtakes " +
           n(run.overTakes) + " (+" + n(earned.overTakeCash) + "), vehicles destroyed " +
           n(run.destroyedCars) + " (+" + n(earned.destroyedCarsCash) + "), score " + n(state::run.score) +
           ", earned " + n(results.totalCash) + ", best score " +
           (results.bestScoreText ? results.bestScoreText->text : "?");
}

// Every figure a replay must repeat, with the frame of the crash.
std::string runLine(long long crashFrame) {
    return "run: distance " + std::to_string(state::run.distanceTravelled) + ", score " +
           std::to_string(state::run.score) + ", coins " + std::to_string(state::run.collectedCoinsCounts) +
           ", overtakes " + std::to_string(state::run.overTakes) + ", crash frame " +
           (crashFrame >= 0 ? std::to_string(crashFrame) : "none");
}

}  // namespace

engine::GameHooks gameHooks() {
    // Headless and screenshot runs are ridden by the demo autopilot (or, with --rider none, by nobody: the
    // bike rides straight until it crashes) and counted for the closing report; a window is ridden by the
    // player.
    struct Demo {
        bool on = false;
        std::unique_ptr<DemoAutopilot> pilot;
        TrafficCensus census;
        bool resultsShown = false;  // the opening of the results screen already printed
        bool runLine = false;       // recording or replaying: a closing line of every figure
        bool wasEnded = false;
        long long crashFrame = -1;  // from the race's first frame
        long long sceneLoads = -1, sceneFrame = 0, lastFrame = -1;
        // A run that ends with its crash frame (the best run's record does) still names it.
        void crashInLastFrame() {
            if (state::run.isGameEnded && !wasEnded && crashFrame < 0) crashFrame = lastFrame - sceneFrame;
        }
        std::unique_ptr<WindowMemory> window;  // a person's window keeps its size between runs
        // The results screen is built with the race's HUD and opened later: found once per scene load
        // (even inactive), not by a scan of every object each frame.
        engine::Ref<EndScoreDisplayer> results;
        const engine::SceneInfo* scene = nullptr;
        double sceneTime = -1.0;
    };
    auto demo = std::make_shared<Demo>();
    engine::GameHooks hooks;
    // A person starts on the splash; a headless or screenshot run without --scene rides the race, so its
    // rider, figures and pictures keep their meaning.
    hooks.defaultScene = [](const engine::AppOptions& options) {
        return options.headless || options.screenshotMode() ? std::string(kRaceSceneName) : std::string();
    };
    hooks.setup = [demo](engine::World& world, const engine::AppOptions& options) {
        // A headless run neither draws nor sounds; a screenshot draws one picture in silence.
        content::setPresentation(
            {.drawn = !options.headless, .heard = !options.headless && !options.screenshotMode()});
        // A window's sounds are kept between starts, so that its first frame does not wait for them.
        if (!options.headless && !options.screenshotMode()) sounds::keepIn(content::cacheDirectory());
        registerGame(world, options);
        demo->on = options.headless || options.screenshotMode();
        demo->runLine = options.replaying() || !options.record.empty();
        if (!demo->on) {
            demo->window = std::make_unique<WindowMemory>();
            demo->window->restore(world, options);
        }
        if (demo->on && options.rider == "autopilot")
            demo->pilot = std::make_unique<DemoAutopilot>(options.seed.value_or(1));
    };
    hooks.beforeFrame = [demo](engine::World& world, long long frame) {
        if (demo->window) demo->window->observe(world);
        // Counted from the scene's first frame, as its record is.
        if (world.sceneLoads() != demo->sceneLoads) {
            demo->sceneLoads = world.sceneLoads();
            demo->sceneFrame = frame;
            demo->crashFrame = -1;
        }
        // The crash happened during the frame before the first one that sees the run ended.
        if (state::run.isGameEnded && !demo->wasEnded && demo->crashFrame < 0)
            demo->crashFrame = frame - 1 - demo->sceneFrame;
        demo->wasEnded = state::run.isGameEnded;
        demo->lastFrame = frame;
        if (!demo->on) return;
        if (demo->pilot) demo->pilot->drive(world);
        demo->census.observe(world);
        // The figures as the results screen shows them, once per opening (its labels are filled then).
        const double t = world.time().timeSinceLevelLoad;
        if (world.activeScene() != demo->scene || t < demo->sceneTime) {
            demo->results = world.findObjectOfType<EndScoreDisplayer>(true);
            demo->scene = world.activeScene();
        }
        demo->sceneTime = t;
        const EndScoreDisplayer* results = demo->results.get();
        const bool open = results && !results->gameObject().isDestroyRequested() &&
                          results->gameObject().activeInHierarchy();
        if (open && results->isActiveAndEnabled() && !demo->resultsShown)
            engine::Log::result(resultsReport(*results));
        demo->resultsShown = open;
    };
    hooks.onExit = [demo](engine::World&) {
        if (!demo->on) return;
        if (demo->pilot) engine::Log::result(demo->pilot->report());
        engine::Log::result("coins " + std::to_string(state::run.collectedCoinsCounts) + ", overtakes " +
                            std::to_string(state::run.overTakes) + ", vehicles destroyed " +
                            std::to_string(state::run.destroyCars) +
                            (state::run.isGameEnded ? ", crashed" : ", still riding"));
        engine::Log::result(demo->census.report());
        demo->crashInLastFrame();
        if (demo->runLine) engine::Log::result(runLine(demo->crashFrame));
    };
    // A recorded or replayed window run ends with the same figures line, to hold against a replay.
    hooks.onWindowExit = [demo](engine::World&) {
        demo->crashInLastFrame();
        if (demo->runLine) engine::Log::result(runLine(demo->crashFrame));
    };
    hooks.windowIcon = content::appIcon;
    hooks.release = std::string(kGameVersion);
    hooks.compatibility = kRecordCompatibility;
    // A record starts with each race: the best run keeps its own race, --record the last one.
    hooks.recordStartsHere = [](const engine::World& world) {
        return world.activeScene() && world.activeScene()->name == kRaceSceneName;
    };
    hooks.describeRun = describeRun;
    hooks.applyRun = applyRun;
    return hooks;
}

}  // namespace game
