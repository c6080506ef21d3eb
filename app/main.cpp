// The lanesplit executable: parses the flags, registers the scenes and runs the chosen backend.
#include "engine/app/application.h"
#include "engine/app/demo_scene.h"

int main(int argc, char** argv) {
    const engine::AppOptions options = engine::parseArgs(argc, argv);
    engine::GameHooks hooks;
    hooks.setup = [](engine::World& world, const engine::AppOptions&) {
        // The game registers its scenes, templates and settings here once it exists:
        //   game::registerGame(world, options);   (its "Splash" takes build index 0)
        // Until then the engine demo is the first scene.
        engine::registerEngineDemo(world, 0);
    };
    return engine::runApplication(options, hooks);
}
