// The widgets' promises the screens lean on: a dialog card hides what the screen behind draws (texts
// drawn late included), and an option button shows the chosen face while it is the choice in force.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/ui/dialog_card.h"
#include "game/ui/menu_textures.h"
#include "game/ui/option_button.h"
#include "game/ui/style.h"
#include "support/headless_world.h"

namespace game {
namespace {

// The choice in force is expressed by making the button not interactable. Each change is followed
// by a frame, in which the button swaps its face, and the last step proves that the swap also goes
// back.
TEST(OptionButton, ShowsTheChosenFaceOnlyWhileItIsTheChoiceInForce) {
    testsupport::HeadlessWorld h;
    engine::Button* made = nullptr;
    {
        engine::World::BuildScope scope(h.world);
        ui::Screen s = ui::screen(h.world, "TestScreen", {0.0f, 3000.0f, 0.0f}, "Test Camera");
        made = &ui::optionButton(s.root, "Gyro", glm::vec3(0.0f), {3.9f, 1.35f}, "TILT", "lean");
    }
    engine::Button& tilt = *made;
    const menutex::Faces& faces = menutex::shared().option;
    // Reads the material anew on every call, so each expectation sees the texture of that moment.
    auto shown = [&] {
        return tilt.gameObject().getComponent<engine::MeshRenderer>()->material().mainTexture;
    };
    h.frames(1);
    EXPECT_EQ(shown(), faces.normal);
    tilt.interactable = false;
    h.frames(1);
    EXPECT_EQ(shown(), faces.chosen);
    tilt.interactable = true;
    h.frames(1);
    EXPECT_EQ(shown(), faces.normal);
}

// Drawn through Mesa's offscreen driver: a white see-through text plate behind the dialog, sorted over
// everything, must not tint the card.
TEST(DialogCard, HidesWhatTheScreenBehindDraws) {
    // The final 0 keeps a driver that the environment already names. This has to come before the
    // window, since SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<engine::Window> window;
    const glm::ivec2 size(320, 180);
    try {
        engine::WindowOptions o;
        o.width = size.x;
        o.height = size.y;
        o.hidden = true;
        o.vsync = false;
        window = std::make_unique<engine::Window>(o);
    } catch (const engine::WindowError& e) {
        // A machine without OpenGL skips the test instead of failing it.
        GTEST_SKIP() << "no OpenGL available: " << e.what();
    }
    // SDL counts users of the video subsystem and of the GL library. This extra, never released
    // use keeps both loaded after the window is gone, and the static makes it happen once per
    // process.
    [[maybe_unused]] static const bool keepDriver =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    {
        testsupport::HeadlessWorld h;
        // The world's screen is given the size of the render target, so that the camera's view and
        // the pixels read back agree.
        engine::Screen::of(h.world).setSize(size.x, size.y);
        auto& renderer = h.world.addService(std::make_unique<engine::Renderer>());
        ui::Screen s = ui::screen(h.world, "TestScreen", {0.0f, 3000.0f, 0.0f}, "Test Camera");
        {
            engine::World::BuildScope scope(h.world);
            ui::panel(s.root, "Behind", glm::vec3(0.0f), {20.0f, 20.0f},
                      engine::Texture::solid(glm::vec4(1.0f)), 50);
            // The plate is sorted at 50, so the card has to cover it although it is drawn late.
            ui::dialogCard(s, "Dialog", "", {{4.0f, 4.0f}, 1.6f}).active(true);
        }
        h.frames(1);
        renderer.render(h.world, size.x, size.y);
        const std::vector<std::uint8_t> px = renderer.readPixels();
        // Four bytes per pixel, row by row: (90 * 320 + 160) * 4 = 115840 is the red byte of the
        // centre pixel.
        const size_t centre =
            (static_cast<size_t>(size.y / 2) * static_cast<size_t>(size.x) + size.x / 2) * 4;
        // The style colour runs from 0 to 1 and the pixels from 0 to 255. The tolerance of 3 below
        // absorbs rounding while drawing.
        const glm::ivec3 card(glm::round(glm::vec3(style::dialogCard) * 255.0f));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(px[centre + static_cast<size_t>(c)], card[c], 3) << "channel " << c;
        // Byte 16 is the red of the fifth pixel in the first row. Whether rows start at the top or
        // the bottom does not matter, as the plate reaches past both edges.
        const size_t outside = 4 * 4;  // a corner: the plate behind
        EXPECT_GT(px[outside], 240);
        // Graphics objects need a living GL context, so they are released here, and the world goes
        // at the end of this block, before the window is reset.
        renderer.releaseGraphics();
    }
    window.reset();
}

}  // namespace
}  // namespace game
