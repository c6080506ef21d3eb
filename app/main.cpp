// The lanesplit executable: parses the flags, registers the scenes and runs the chosen backend.
#include "engine/app/application.h"
#include "engine/app/demo_scene.h"

int main(int argc, char** argv) {
    const engine::AppOptions options = engine::parseArgs(argc, argv);
    engine::GameHooks hooks;
    hooks.setup = [](engine::World& world, const engine::AppOptions&) {
        // The game plugs in here once its first scene is ready: start from game::gameHooks() (its setup
        // calls game::registerGame, whose "Splash" takes build index 0) and keep the engine demo
        // reachable with --scene EngineDemo by registering it at a free index, e.g. 100.
        engine::registerEngineDemo(world, 0);
    };
    return engine::runApplication(options, hooks);
}
