// The lanesplit executable: parses the flags, registers the scenes and runs the chosen backend.
#include <cstdio>

#include "app/page_probe.h"
#include "engine/app/application.h"
#include "engine/app/demo_scene.h"
#include "game/game.h"
#include "lanesplit/version.h"

namespace {
// The engine's own test scene stays reachable with --scene EngineDemo, out of the game's index range.
constexpr int kEngineDemoIndex = 100;
}  // namespace

int main(int argc, char** argv) {
    const engine::AppOptions options = engine::parseArgs(argc, argv);
    if (options.version) {
        std::printf("lanesplit %.*s\n", static_cast<int>(lanesplit::kReleaseVersion.size()),
                    lanesplit::kReleaseVersion.data());
        return 0;
    }
    engine::GameHooks hooks = game::gameHooks();
    hooks.setup = [gameSetup = hooks.setup](engine::World& world, const engine::AppOptions& opts) {
        gameSetup(world, opts);
        engine::registerEngineDemo(world, kEngineDemoIndex);
    };
    hooks.describeState = pageProbe;
    return engine::runApplication(options, hooks);
}
