#include "engine/render/frame_signature.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_services.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_text.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

// A still screen keeps its number frame after frame, so the window skips drawing it; each change of
// what the renderer would draw must change the number, or the screen would freeze on an old picture.
TEST(FrameSignature, StaysForAStillScreenAndChangesWithEverythingDrawn) {
    World world;
    installRenderServices(world);
    GameObject& cam = world.createObject("cam");
    Camera& camera = cam.addComponent<Camera>();
    auto texture = std::make_shared<Texture>(4, 4);
    GameObject& box = world.createObject("box");
    MeshRenderer& renderer =
        box.addComponent<MeshRenderer>(Mesh::box({1, 1, 1}), Material::createUnlit(glm::vec4(1.0f), texture));
    TextMesh& label = world.createObject("label").addComponent<TextMesh>("12");
    ScreenText& corner = world.createObject("corner").addComponent<ScreenText>("fps");
    ParticleSystem& sparks = world.createObject("sparks").addComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.stop();
    glm::ivec2 screen(1280, 720);
    float scale = 1.0f;
    auto signature = [&] {
        world.step(1.0 / 60.0);
        return frameSignature(world, screen, scale, 0);
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a move",
         [&] {
             box.transform().setPosition({0, 1, 0});
         }},
        {"a material colour", [&] { renderer.material().color.a = 0.5f; }},
        {"a texture edit", [&] { texture->setPixel(1, 1, glm::vec4(0.0f)); }},
        {"a text", [&] { label.text = "13"; }},
        {"a screen text", [&] { corner.text = "fps 60"; }},
        {"a camera's lens", [&] { camera.fieldOfView = 50.0f; }},
        {"the fog", [&] { RenderSettings::of(world).fog = true; }},
        {"a far rendition",
         [&] {
             renderer.setFarMesh(Mesh::box({1, 1, 1}), 10.0f);
         }},
        {"its distance", [&] { renderer.setFarMesh(renderer.farMesh(), 20.0f); }},
        {"a renderer switched off", [&] { renderer.setEnabled(false); }},
        {"the screen's size",
         [&] {
             screen = {800, 600};
         }},
        {"the view's scale", [&] { scale = 0.5f; }},
    };
    const std::uint64_t first = signature();
    box.transform().setPosition(box.transform().position());  // set again, to the same place
    EXPECT_EQ(signature(), first) << "nothing changed";
    for (const auto& c : cases) {
        const std::uint64_t before = signature();
        c.change();
        EXPECT_NE(signature(), before) << c.name;
    }
    // What is drawn in the overlay is made anew every frame: the same commands give the same number.
    Overlay2D& overlay = Overlay2D::of(world);
    world.step(1.0 / 60.0);
    overlay.fillRect({0, 0, 10, 10}, glm::vec4(1.0f));
    const std::uint64_t withRect = frameSignature(world, screen, scale, 0);
    world.step(1.0 / 60.0);
    const std::uint64_t without = frameSignature(world, screen, scale, 0);
    overlay.fillRect({0, 0, 10, 10}, glm::vec4(1.0f));
    EXPECT_NE(without, withRect);
    EXPECT_EQ(frameSignature(world, screen, scale, 0), withRect);
    // Flying particles make every frame new; a pause holds them, and the picture with them.
    sparks.play();
    signature();
    EXPECT_NE(signature(), signature()) << "particles flying";
    world.setTimeScale(0.0);
    signature();
    EXPECT_EQ(signature(), signature()) << "particles held by a pause";
}

}  // namespace
