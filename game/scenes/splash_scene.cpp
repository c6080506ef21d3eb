/*
 * Builds the opening scene: the sound and ad objects, a camera of its own, and a logo made of two
 * texts and a strip of road. The logo's meshes and texts are set fully transparent before it is
 * handed to the SpalshScreen component, which takes over from there.
 */
#include "game/scenes/splash_scene.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/menus/spalsh_screen.h"
#include "game/templates/ad_objects.h"
#include "game/templates/sound_objects.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"

namespace game {

void buildSplashScene(engine::World& world) {
    engine::World::BuildScope scope(world);
    buildSoundController(world);
    buildAdObjects(world);

    ui::ScreenCamera view;
    view.clear = engine::CameraClearFlags::SolidColor;
    view.depth = 0.0f;
    // The screen stands 3000 units up, and the logo is placed relative to its root, so changing
    // this origin moves the whole logo along.
    ui::Screen screen = ui::screen(world, "SplashUI", {0.0f, 3000.0f, 0.0f}, "Splash Camera", view);
    screen.camera->backgroundColor = engine::rgb(0x0B1426);

    // The logo: the name over three lane marks of a road running into the distance.
    scene::Node logo = screen.root.child("Logo");
    ui::text(logo, "Name", "LANESPLIT", {0.0f, 0.9f, 0.0f},
             {1.6f, style::gold, engine::TextAnchor::MiddleCenter, 3});
    ui::text(logo, "Tagline", "ENDLESS HIGHWAY RIDER", {0.0f, -0.2f, 0.0f},
             {0.42f, style::muted, engine::TextAnchor::MiddleCenter, 3});
    auto road = engine::Material::createUnlit(engine::rgb(0x2A3550));
    auto mark = engine::Material::createUnlit(style::white);
    ui::panel(logo, "Road", {0.0f, -1.45f, 0.3f}, {6.0f, 0.9f}, road, 1);
    // The marks are centred at -1.9, 0 and 1.9. At 1.1 long they leave gaps of 0.8 and stay within
    // the 6.0 wide road.
    for (int i = 0; i < 3; ++i)
        ui::panel(logo, "LaneMark", {-1.9f + 1.9f * static_cast<float>(i), -1.45f, 0.2f}, {1.1f, 0.12f}, mark,
                  2);
    // Hidden at first: the splash fades it in.
    for (auto* r : logo.object().getComponentsInChildren<engine::MeshRenderer>(true))
        r->material().setOpacity(0.0f);
    // Text has an opacity of its own, so it needs a second pass. A piece added to the logo after
    // these loops would show at once instead of fading in.
    for (auto* t : logo.object().getComponentsInChildren<engine::TextMesh>(true)) t->setOpacity(0.0f);

    scene::Node node(world, "SplashScreen");
    node.add<SpalshScreen>().logo = logo.object();
}

}  // namespace game
