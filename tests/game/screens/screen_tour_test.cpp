// A developer's look at every screen: opens each the way a person does (the menu's buttons, the race's
// pause) and draws it offscreen in a landscape, a 4:3 and a portrait window. Only with LANESPLIT_SHOT_DIR set
// (never in CI); the pictures go there, named after the screen and the size.
//   LANESPLIT_SHOT_DIR=/tmp/shots ./build/release/game_tests --gtest_filter='ScreenTour*'
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

// Null both when no object has that name and when the object has no camera; the stops below hand
// the result to rig.click unchecked.
engine::Camera* cameraNamed(MenuRig& rig, std::string_view name) {
    engine::GameObject* g = rig.object(name);
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

// A name that finds nothing is passed over silently, so a renamed object changes the picture but
// fails no test.
void show(MenuRig& rig, std::string_view name, bool on) {
    if (engine::GameObject* g = rig.object(name)) g->setActive(on);
}

// The name becomes part of the picture's path, so it must be unique in the table: two stops with
// one name would write to the same file.
struct Stop {
    const char* name;
    std::function<void(MenuRig&)> open;  // from a freshly loaded scene
};

// Each entry loads its scene itself and repeats the whole way in, because every stop gets a new
// rig; the order of the entries carries no state.
const Stop kStops[] = {
    {"menu", [](MenuRig& rig) { rig.load(kMainMenuSceneName); }},
    {"settings",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("settings");
     }},
    {"garage",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("Play");
     }},
    {"garage-parked",  // the showroom bike down the hill and parked
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("Play");
         // With the 1.5 s the test adds for each stop, the picture comes 12.5 s after the press on
         // Play, against 1.5 s for "garage".
         rig.h.seconds(11.0);
     }},
    {"garage-dialog",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("Play");
         rig.click("NextBtn");
         rig.click("BuyBtn");
     }},
    {"traffic",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("Play");
         rig.click("StartBtn");
     }},
    {"shop",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("Store");
     }},
    {"classic-garage",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("ClassicGarage");
     }},
    {"classic-dialog",
     [](MenuRig& rig) {
         rig.load(kMainMenuSceneName);
         rig.click("ClassicGarage");
         // Looked up once the classic garage is open; the next two presses are aimed through this
         // camera instead of the rig's default.
         engine::Camera* classic = cameraNamed(rig, "Classic Garage Camera");
         rig.click("next", classic);
         rig.click("buyBIKE", classic);
     }},
    {"pause",
     [](MenuRig& rig) {
         rig.load(kRaceSceneName);
         rig.h.seconds(1.0);
         rig.click("pauseIngame", cameraNamed(rig, "HUD Camera"));
     }},
    {"results",
     [](MenuRig& rig) {
         rig.load(kRaceSceneName);
         rig.h.seconds(1.0);
         // No race is played to its end: the HUD is swapped for the end menu by hand, so the
         // picture shows the layout and not the outcome of a run.
         show(rig, "GameplayUI", false);
         show(rig, "gameEndMenu", true);
     }},
};

TEST(ScreenTour, DrawsEveryScreenInBothShapes) {
    const char* dir = std::getenv("LANESPLIT_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set LANESPLIT_SHOT_DIR to look at the screens";
    // The 0 keeps a driver the caller has already chosen. SDL reads the variable when video
    // starts, so this has to come before the call below.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Runs once per process and is never undone here: the extra reference keeps the video driver
    // and the GL library loaded while one window closes and the next opens. A failure is not
    // checked, as creating the window then decides.
    [[maybe_unused]] static const bool keepDriver =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280)}) {
        std::unique_ptr<engine::Window> window;
        try {
            engine::WindowOptions o;
            o.width = size.x;
            o.height = size.y;
            o.hidden = true;
            o.vsync = false;
            window = std::make_unique<engine::Window>(o);
        } catch (const engine::WindowError& e) {
            // The skip returns from the whole test, so the remaining sizes are not tried either.
            GTEST_SKIP() << "no OpenGL available: " << e.what();
        }
        for (const Stop& stop : kStops) {
            MenuRig rig;
            // Set before the stop opens, so that its presses are worked out for the same size the
            // picture is drawn at.
            engine::Screen::of(rig.h.world).setSize(size.x, size.y);
            auto& renderer = rig.h.world.addService(std::make_unique<engine::Renderer>());
            stop.open(rig);
            rig.h.seconds(1.5);  // every entrance has ended
            renderer.render(rig.h.world, size.x, size.y);
            EXPECT_TRUE(renderer.capturePng(std::string(dir) + "/" + stop.name + "-" +
                                            std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"))
                << stop.name;
            // Graphics resources have to go while the window's GL context still exists; the window
            // outlives every rig of its size.
            renderer.releaseGraphics();
        }
        window.reset();
    }
}

}  // namespace
}  // namespace game
