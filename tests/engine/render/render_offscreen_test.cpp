// Offscreen renders through SDL's offscreen driver (Mesa EGL), checked by pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/app/frame_stats.h"
#include "engine/app/perf_overlay.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/render_services.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace {

using namespace engine;

constexpr int kW = 160;
constexpr int kH = 120;

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            WindowOptions o;
            o.width = kW;
            o.height = kH;
            o.hidden = true;
            o.vsync = false;
            window = std::make_unique<Window>(o);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL available: " << e.what();
        }
        // Keep SDL video and its GL library (with it Mesa's driver) loaded until the process ends: a
        // driver unloaded mid-run leaves its one-time allocations unreachable, which LeakSanitizer
        // reports as leaks of an unknown module.
        [[maybe_unused]] static const bool keepDriver =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        world = std::make_unique<World>();
        installRenderServices(*world);
        Screen::of(*world).setSize(kW, kH);
        renderer = &world->addService(std::make_unique<Renderer>());
    }
    void TearDown() override {
        if (renderer) renderer->releaseGraphics();
        world.reset();  // before the window: GL objects go while the context lives
        window.reset();
    }

    Camera& camera(const glm::vec3& pos, const glm::vec4& background) {
        GameObject& g = world->createObject("cam");
        g.setTag("MainCamera");
        g.transform().setPosition(pos);
        Camera& c = g.addComponent<Camera>();
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = background;
        return c;
    }
    // An orthographic HUD camera over the scene at x = 100, clearing depth only and seeing just `layer`.
    Camera& hudCamera(int layer) {
        GameObject& g = world->createObject("hudCam");
        g.transform().setPosition({100, 0, -10});
        Camera& c = g.addComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 1.0f;
        c.depth = 1.0f;
        c.clearFlags = CameraClearFlags::DepthOnly;
        c.cullingMask = 1u << layer;
        return c;
    }
    MeshRenderer& object(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat,
                         const glm::vec3& pos, int layer = 0) {
        GameObject& g = world->createObject("obj");
        g.setLayer(layer);
        g.transform().setPosition(pos);
        return g.addComponent<MeshRenderer>(mesh, mat);
    }
    std::vector<std::uint8_t> draw() {
        world->step(1.0 / 60.0);
        renderer->render(*world, kW, kH);
        return renderer->readPixels();
    }
    static glm::ivec4 at(const std::vector<std::uint8_t>& px, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static bool near(glm::ivec4 got, glm::ivec3 want, int tol = 40) {
        return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
               std::abs(got.b - want.b) <= tol;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
};

#define EXPECT_PIXEL(px, x, y, want)                                                                     \
    do {                                                                                                 \
        const glm::ivec4 got_ = at(px, x, y);                                                            \
        EXPECT_TRUE(near(got_, want))                                                                    \
            << "pixel (" << (x) << ", " << (y) << ") is " << got_.r << ", " << got_.g << ", " << got_.b; \
    } while (0)

// The face toward the camera is red, the far face green: seeing green would mean the near faces were
// culled (wrong winding) or the depth test failed; the corner shows the clear colour.
TEST_F(OffscreenRender, BoxInFrontOfPerspectiveCameraOverClearColour) {
    camera({0, 0, -5}, rgb(0x0000FF));
    const glm::vec4 red = rgb(0xFF0000), green = rgb(0x00FF00);
    auto box = Mesh::box({2, 2, 2}, {red, red, red, red, green, red});
    object(box, Material::createUnlit(), {0, 0, 0});
    const auto px = draw();
    EXPECT_PIXEL(px, kW / 2, kH / 2, glm::ivec3(255, 0, 0));
    EXPECT_PIXEL(px, 2, 2, glm::ivec3(0, 0, 255));
    EXPECT_PIXEL(px, kW - 3, kH - 3, glm::ivec3(0, 0, 255));
}

// Lit surfaces: full light on the face the light shines at, ambient only when lit from behind, and
// the fog colour beyond the fog's end; the same whether the light is worked out per pixel or per vertex
// (a software renderer's choice) and whether the surface samples a (white) texture or has none.
TEST_F(OffscreenRender, DirectionalLightAmbientAndFogShadeLitSurfaces) {
    struct Case {
        const char* name;
        float lightYaw;  // the light shines along its forward: 0 = +z, onto the face toward the camera
        bool fog;
        glm::ivec3 want;
    };
    const Case cases[] = {
        {"lit from the front", 0.0f, false, {153, 153, 153}},  // 0.5 x (0.2 ambient + 1.0 light)
        {"lit from behind", 180.0f, false, {26, 26, 26}},      // 0.5 x 0.2 ambient
        {"in fog", 0.0f, true, {0, 255, 0}},
    };
    camera({0, 0, -5}, rgb(0x000000));
    MeshRenderer& box =
        object(Mesh::box({2, 2, 2}, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)), Material::create(), {0, 0, 0});
    auto textured = Material::create();
    textured->mainTexture = std::make_shared<Texture>(2, 2, glm::vec4(1.0f));
    const std::shared_ptr<Material> plain = box.sharedMaterial();
    GameObject& sun = world->createObject("sun");
    Light& light = sun.addComponent<Light>();
    light.color = glm::vec3(1.0f);
    RenderSettings& rs = RenderSettings::of(*world);
    rs.ambientLight = glm::vec3(0.2f);
    rs.fogColor = glm::vec3(0, 1, 0);
    rs.fogStartDistance = 1.0f;
    rs.fogEndDistance = 2.0f;
    for (const bool perVertex : {false, true})
        for (const bool withTexture : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (perVertex ? ", per vertex" : ", per pixel") +
                             (withTexture ? ", textured" : ", no texture"));
                renderer->setViewQuality(1.0f, 0, perVertex);
                box.setSharedMaterial(withTexture ? textured : plain);
                sun.transform().setEulerAngles({0, c.lightYaw, 0});
                rs.fog = c.fog;
                const auto px = draw();
                const glm::ivec4 got = at(px, kW / 2, kH / 2);
                EXPECT_TRUE(near(got, c.want, 12)) << got.r << ", " << got.g << ", " << got.b;
            }
}

// A HUD camera of higher depth clears depth only and sees just its layer: its quad covers the box on
// the left half, the box stays visible on the right, and the main camera does not draw the HUD quad.
TEST_F(OffscreenRender, OrthographicOverlayCameraDrawsOverTheSceneCamera) {
    constexpr int kHud = 5;
    Camera& main = camera({0, 0, -5}, rgb(0x0000FF));
    main.cullingMask &= ~(1u << kHud);
    object(Mesh::box({6, 2, 1}), Material::createUnlit(rgb(0xFF0000)), {0, 0, 0});

    hudCamera(kHud);
    // Left half of the HUD view (aspect 4:3 -> x in [-1.33, 1.33]).
    object(Mesh::quad({1.33f, 2.0f}), Material::createUnlit(rgb(0xFFFF00)), {100 - 0.665f, 0, 0}, kHud);
    // The same quad in front of the main camera must not show there: it is on the HUD layer.
    object(Mesh::quad({1.0f, 1.0f}), Material::createUnlit(rgb(0x00FF00)), {1.5f, 0, -1}, kHud);

    const auto px = draw();
    EXPECT_PIXEL(px, kW / 4, kH / 2, glm::ivec3(255, 255, 0));
    EXPECT_PIXEL(px, kW * 3 / 4, kH / 2, glm::ivec3(255, 0, 0));
    EXPECT_PIXEL(px, kW * 3 / 4, 3, glm::ivec3(0, 0, 255));
}

// The 3D view drawn smaller (and/or multisampled) in its own target is put on the whole screen, and the
// HUD camera after it still draws at full size: its edge is exact to the pixel at every view quality.
TEST_F(OffscreenRender, AScaledOrMultisampledViewFillsTheScreenUnderAFullSizeHud) {
    constexpr int kHud = 5;
    Camera& main = camera({0, 0, -5}, rgb(0x0000FF));
    main.cullingMask &= ~(1u << kHud);
    object(Mesh::box({6, 2, 1}), Material::createUnlit(rgb(0xFF0000)), {0, 0, 0});
    hudCamera(kHud);
    // Exactly the left half of the HUD view (aspect 4:3 -> x in [-4/3, 4/3]).
    object(Mesh::quad({4.0f / 3.0f, 2.0f}), Material::createUnlit(rgb(0xFFFF00)), {100 - 2.0f / 3.0f, 0, 0},
           kHud);
    struct Case {
        float scale;
        int samples;
        glm::ivec2 view;
    };
    const Case cases[] = {
        {1.0f, 0, {kW, kH}}, {0.25f, 0, {kW / 4, kH / 4}}, {0.5f, 4, {kW / 2, kH / 2}}, {1.0f, 4, {kW, kH}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", samples " + std::to_string(c.samples));
        renderer->setViewQuality(c.scale, c.samples);
        const auto px = draw();
        EXPECT_EQ(glm::ivec2(renderer->stats().viewWidth, renderer->stats().viewHeight), c.view);
        EXPECT_PIXEL(px, kW / 2 - 1, kH / 2, glm::ivec3(255, 255, 0));
        EXPECT_PIXEL(px, kW / 2 + 1, kH / 2, glm::ivec3(255, 0, 0));
        EXPECT_PIXEL(px, kW - 3, kH - 3, glm::ivec3(0, 0, 255));
        EXPECT_PIXEL(px, kW * 3 / 4, 2, glm::ivec3(0, 0, 255));
    }
}

// A backdrop drawn by an orthographic camera before the 3D view (a menu behind a showroom) stays where
// the 3D view draws nothing, at every view quality: the view is not put on the screen over it.
TEST_F(OffscreenRender, ABackdropCameraBeforeTheViewShowsThroughAtEveryViewQuality) {
    constexpr int kBack = 6;
    GameObject& backCam = world->createObject("backCam");
    backCam.transform().setPosition({200, 0, -10});
    Camera& back = backCam.addComponent<Camera>();
    back.orthographic = true;
    back.orthographicSize = 1.0f;
    back.depth = -1.0f;
    back.backgroundColor = rgb(0x00FF00);
    back.cullingMask = 1u << kBack;
    Camera& view = camera({0, 0, -5}, rgb(0x000000));
    view.clearFlags = CameraClearFlags::DepthOnly;
    view.cullingMask &= ~(1u << kBack);
    object(Mesh::box({2, 2, 1}), Material::createUnlit(rgb(0xFF0000)), {0, 0, 0});
    for (const auto& [scale, samples] : {std::pair{1.0f, 0}, {0.5f, 0}, {1.0f, 4}}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", samples " + std::to_string(samples));
        renderer->setViewQuality(scale, samples);
        const auto px = draw();
        EXPECT_PIXEL(px, kW / 2, kH / 2, glm::ivec3(255, 0, 0));
        EXPECT_PIXEL(px, 3, 3, glm::ivec3(0, 255, 0));
    }
}

// A 3D view in its own target that nothing changed is not drawn again: its last picture goes on the
// screen, pixel for pixel, under a HUD that still moves over it. Whatever changes what the view shows
// draws it afresh, and the pixels show the change; a view drawn straight on the screen keeps nothing.
TEST_F(OffscreenRender, AStillViewShowsItsLastPictureAgainAndAnyChangeInItDrawsItAfresh) {
    constexpr int kHud = 5;
    Camera& main = camera({0, 0, -5}, rgb(0x0000FF));
    main.cullingMask &= ~(1u << kHud);
    MeshRenderer& box = object(Mesh::box({2, 2, 2}), Material::create(rgb(0xFF0000)), {0, 0, 0});
    GameObject& sun = world->createObject("sun");
    Light& light = sun.addComponent<Light>();
    RenderSettings::of(*world).ambientLight = glm::vec3(0.2f);
    hudCamera(kHud);
    // A small HUD quad low on the left (around pixel 20, 18), like a gauge's needle.
    MeshRenderer& needle =
        object(Mesh::quad({0.4f, 0.4f}), Material::createUnlit(rgb(0xFFFF00)), {99.0f, -0.7f, 0}, kHud);

    auto frame = [&](glm::ivec2 size = {kW, kH}) {
        world->step(1.0 / 60.0);
        renderer->render(*world, size.x, size.y);
        return renderer->readPixels();
    };
    auto centre = [](const std::vector<std::uint8_t>& px, glm::ivec2 size) {
        const size_t i = (static_cast<size_t>(size.y / 2) * static_cast<size_t>(size.x) +
                          static_cast<size_t>(size.x / 2)) *
                         4;
        return glm::ivec4(px[i], px[i + 1], px[i + 2], px[i + 3]);
    };
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "lanesplit-kept-view.png";
    float scale = 1.0f;  // the view's quality of the round
    int samples = 0;
    struct Case {
        const char* name;
        std::function<void(bool on)> change;
        glm::ivec3 want;  // at the centre, changed
        glm::ivec2 size{kW, kH};
    };
    const Case cases[] = {
        {"a renderer moves",
         [&](bool on) {
             box.transform().setPosition({on ? 4.5f : 0.0f, 0, 0});
         },
         {0, 0, 255}},
        {"a material's colour",
         [&](bool on) { box.material().color = rgb(on ? 0x00FF00 : 0xFF0000); },
         {0, 255, 0}},
        {"the light", [&](bool on) { light.intensity = on ? 0.0f : 1.0f; }, {51, 0, 0}},
        {"the camera",
         [&](bool on) {
             main.transform().setPosition({0, on ? 3.5f : 0.0f, -5});
         },
         {0, 0, 255}},
        {"the fog", [&](bool on) { RenderSettings::of(*world).fog = on; }, {0, 255, 0}},
        {"the window's size", [](bool) {}, {255, 0, 0}, {kW * 3 / 4, kH / 2}},
        {"a screenshot",
         [&](bool on) {
             if (on) Screen::of(*world).captureScreenshot(shot.string());
         },
         {255, 0, 0}},
        {"the render scale",
         [&](bool on) { renderer->setViewQuality(on ? 0.25f : scale, samples); },
         {255, 0, 0}},
        {"multisampling",
         [&](bool on) { renderer->setViewQuality(scale, on ? samples + 2 : samples); },
         {255, 0, 0}},
        {"the window was touched",
         [&](bool on) {
             if (on) renderer->redrawView();
         },
         {255, 0, 0}},
    };
    RenderSettings& rs = RenderSettings::of(*world);
    rs.fogColor = glm::vec3(0, 1, 0);
    rs.fogStartDistance = 1.0f;
    rs.fogEndDistance = 2.0f;
    for (const auto& [roundScale, roundSamples] : {std::pair{0.5f, 0}, {1.0f, 4}}) {
        scale = roundScale;
        samples = roundSamples;
        SCOPED_TRACE("scale " + std::to_string(scale) + ", samples " + std::to_string(samples));
        renderer->setViewQuality(scale, samples);
        const auto first = frame();
        EXPECT_EQ(renderer->stats().viewsDrawn, 1);
        EXPECT_PIXEL(first, kW / 2, kH / 2, glm::ivec3(255, 0, 0));
        EXPECT_PIXEL(first, 20, 18, glm::ivec3(255, 255, 0));
        const auto again = frame();
        EXPECT_EQ(renderer->stats().viewsDrawn, 0);
        EXPECT_EQ(renderer->stats().viewsReused, 1);
        EXPECT_EQ(glm::ivec2(renderer->stats().viewWidth, renderer->stats().viewHeight),
                  glm::ivec2(kW * scale, kH * scale));
        EXPECT_TRUE(again == first) << "the kept picture differs from the one drawn";
        // The HUD moves over the still view: the view is kept, the HUD is drawn where it is now.
        needle.transform().setPosition({99.0f, 0.7f, 0});
        const auto moved = frame();
        EXPECT_EQ(renderer->stats().viewsReused, 1);
        EXPECT_PIXEL(moved, 20, 18, glm::ivec3(0, 0, 255));
        EXPECT_PIXEL(moved, 20, kH - 19, glm::ivec3(255, 255, 0));
        EXPECT_PIXEL(moved, kW / 2, kH / 2, glm::ivec3(255, 0, 0));
        needle.transform().setPosition({99.0f, -0.7f, 0});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Shown again after the last case's change went back: its own picture, not a stale one.
            EXPECT_PIXEL(frame(), kW / 2, kH / 2, glm::ivec3(255, 0, 0));
            EXPECT_EQ(renderer->stats().viewsReused, 1) << "the still view was drawn again";
            c.change(true);
            const auto changed = frame(c.size);
            EXPECT_EQ(renderer->stats().viewsDrawn, 1);
            EXPECT_EQ(renderer->stats().viewsReused, 0);
            const glm::ivec4 got = centre(changed, c.size);
            EXPECT_TRUE(near(got, c.want, 12)) << got.r << ", " << got.g << ", " << got.b;
            // Still again: the changed picture is the one kept.
            const auto kept = frame(c.size);
            EXPECT_EQ(renderer->stats().viewsReused, 1);
            EXPECT_TRUE(kept == changed) << "the kept picture is not the one last drawn";
            c.change(false);
            EXPECT_PIXEL(frame(), kW / 2, kH / 2, glm::ivec3(255, 0, 0));
        }
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::filesystem::remove(shot);
    }
    // Drawn straight on the screen there is no target to keep a picture in.
    renderer->setViewQuality(1.0f, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_PIXEL(frame(), kW / 2, kH / 2, glm::ivec3(255, 0, 0));
        EXPECT_EQ(renderer->stats().viewsDrawn + renderer->stats().viewsReused, 0);
    }
}

// Over a still view the screen is kept too: a frame draws again only the rectangle where a screen item
// changed (a needle under a dimmed pause menu), and shows exactly what drawing all of it shows. Whatever
// every pixel depends on (the HUD camera, the 2D overlay) draws the whole screen again.
TEST_F(OffscreenRender, OverAStillViewOnlyTheChangedPartOfTheScreenIsDrawnAndItMatchesAWholeFrame) {
    constexpr int kHud = 5;
    Camera& main = camera({0, 0, -5}, rgb(0x0000FF));
    main.cullingMask &= ~(1u << kHud);
    object(Mesh::box({2, 2, 2}), Material::create(rgb(0xFF0000)), {0, 0, 0});
    world->createObject("sun").addComponent<Light>();
    Camera& hud = hudCamera(kHud);
    MeshRenderer& needle =
        object(Mesh::quad({0.3f, 0.3f}), Material::createUnlit(rgb(0xFFFF00)), {99.0f, -0.7f, 0}, kHud);
    MeshRenderer& badge =
        object(Mesh::quad({0.3f, 0.3f}), Material::createUnlit(rgb(0x00FFFF)), {101.0f, 0.7f, 0}, kHud);
    // A dimming quad over the whole HUD, drawn after the needle and the badge.
    MeshRenderer& dim = object(Mesh::quad({3.0f, 2.0f}), Material::createUnlit(glm::vec4(0, 0, 0, 0.5f)),
                               {100.0f, 0, -0.1f}, kHud);
    dim.sortingOrder = 1;
    renderer->setViewQuality(0.5f, 0);
    bool overlay = false;
    auto frame = [&] {
        world->step(1.0 / 60.0);
        if (overlay) Overlay2D::of(*world).fillRect({0, 0, 8, 8}, rgb(0xFFFFFF));
        renderer->render(*world, kW, kH);
        return renderer->readPixels();
    };
    frame();
    frame();
    ASSERT_EQ(renderer->stats().screensKept, 1);
    ASSERT_EQ(renderer->stats().viewsReused, 1);
    struct Case {
        const char* name;
        std::function<void()> change;
        int mostPixels;  // drawn again at most
        int leastPixels;
    };
    constexpr int kAll = kW * kH;
    const Case cases[] = {
        {"nothing", [] {}, 0, 0},
        {"the needle moves",
         [&] {
             needle.transform().setPosition({99.2f, -0.6f, 0});
         },
         kAll / 8, 1},
        {"the needle turns",
         [&] { needle.transform().setRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }, kAll / 8, 1},
        {"the badge goes", [&] { badge.gameObject().setActive(false); }, kAll / 8, 1},
        {"the badge comes back", [&] { badge.gameObject().setActive(true); }, kAll / 8, 1},
        {"the needle's colour", [&] { needle.material().color = rgb(0xFF00FF); }, kAll / 8, 1},
        {"the dimming's opacity", [&] { dim.material().color.a = 0.25f; }, kAll, kAll / 2},
        {"the HUD camera", [&] { hud.orthographicSize = 1.1f; }, kAll, kAll},
        {"an overlay rectangle", [&] { overlay = true; }, kAll, kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const auto kept = frame();
        EXPECT_EQ(renderer->stats().screensKept, 1);
        EXPECT_LE(renderer->stats().screenPixelsDrawn, c.mostPixels);
        EXPECT_GE(renderer->stats().screenPixelsDrawn, c.leastPixels);
        renderer->redrawView();
        const auto whole = frame();
        EXPECT_EQ(renderer->stats().screensKept, 0);
        EXPECT_TRUE(kept == whole) << "the kept screen differs from the whole frame";
        frame();  // kept again, whole
    }
    // A screenshot is a whole frame.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "lanesplit-kept-screen.png";
    Screen::of(*world).captureScreenshot(shot.string());
    frame();
    EXPECT_EQ(renderer->stats().screensKept, 0);
    std::filesystem::remove(shot);
}

// The performance overlay's draw calls are the renderer's own count of the frame, and the overlay's own
// panel and line count in the frames that show it.
TEST_F(OffscreenRender, TheOverlayShowsTheDrawCallsTheRendererCounted) {
    camera({0, 0, -10}, rgb(0x000000));
    auto mat = Material::createUnlit(rgb(0xFFFFFF));
    object(Mesh::box({0.5f, 0.5f, 0.5f}), mat, {-2, 0, 0});
    object(Mesh::box({0.4f, 0.4f, 0.4f}), mat, {0, 0, 0});
    object(Mesh::quad({1.0f, 1.0f}), mat, {2, 0, 0});
    draw();
    // Small meshes with one look may be merged into one call: the overlay shows what was counted.
    const int calls = renderer->stats().drawCalls;
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 3);
    FrameStats stats;
    stats.add(1.0 / 60.0, calls);
    EXPECT_NE(stats.overlayText().find("draw calls " + std::to_string(calls)), std::string::npos)
        << stats.overlayText();

    PerfOverlay overlay;
    overlay.toggle();
    world->step(1.0 / 60.0);
    overlay.draw(Overlay2D::of(*world), {kW, kH}, stats);
    renderer->render(*world, kW, kH);
    EXPECT_GT(renderer->stats().drawCalls, calls) << "the overlay is drawn and counted too";
}

// Copies sharing a mesh are one instanced draw even across materials that differ only in colour
// (colour is per instance), and each copy lands where its own transform puts it, in its own colour
// (a wrong per-instance stride would stack them or mix colours up).
TEST_F(OffscreenRender, SharedMeshAndMaterialBatchIntoOneDrawWithPerInstancePlacement) {
    Camera& cam = camera({0, 0, -10}, rgb(0x000000));
    cam.orthographic = true;
    cam.orthographicSize = 3.0f;  // view 8 x 6 units
    auto mesh = Mesh::box({0.5f, 0.5f, 0.5f});
    auto white = Material::createUnlit(rgb(0xFFFFFF));
    auto blue = Material::createUnlit(rgb(0x0080FF));
    for (int i = 0; i < 7; ++i) object(mesh, white, {-3.0f + static_cast<float>(i), 1.5f, 0});
    for (int i = 0; i < 7; ++i) object(mesh, blue, {-3.0f + static_cast<float>(i), -1.5f, 0});
    const auto px = draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().instances, 14);
    auto toPixel = [&](float x, float y) {
        return glm::ivec2((x + 4.0f) / 8.0f * kW, (y + 3.0f) / 6.0f * kH);
    };
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        const glm::ivec2 top = toPixel(x, 1.5f), bottom = toPixel(x, -1.5f), gap = toPixel(x + 0.5f, 1.5f);
        EXPECT_PIXEL(px, top.x, top.y, glm::ivec3(255, 255, 255));
        EXPECT_PIXEL(px, bottom.x, bottom.y, glm::ivec3(0, 128, 255));
        EXPECT_PIXEL(px, gap.x, gap.y, glm::ivec3(0, 0, 0));
    }
}

// Different meshes drawn once each with one look are one draw, put into world space on the CPU: each
// lands where its transform puts it, in its material's colour, and a lit one turned a quarter keeps the
// light on the face that now looks at the camera (its normals turn with it). A different emissive
// colour is a draw of its own.
TEST_F(OffscreenRender, DifferentMeshesOfOneLookMergeIntoOneDrawInWorldSpace) {
    Camera& cam = camera({0, 0, -10}, rgb(0x000000));
    cam.orthographic = true;
    cam.orthographicSize = 3.0f;  // view 8 x 6 units
    auto toPixel = [&](float x, float y) {
        return glm::ivec2((x + 4.0f) / 8.0f * kW, (y + 3.0f) / 6.0f * kH);
    };
    object(Mesh::box({1.0f, 1.0f, 1.0f}), Material::createUnlit(rgb(0xFF0000)), {-2.5f, 1.5f, 0});
    object(Mesh::box({0.8f, 1.0f, 1.0f}), Material::createUnlit(rgb(0x00FF00)), {0.0f, 1.5f, 0});
    object(Mesh::quad({1.0f, 1.0f}), Material::createUnlit(rgb(0x0000FF)), {2.5f, 1.5f, 0});
    GameObject& sun = world->createObject("sun");
    sun.addComponent<Light>().color = glm::vec3(1.0f);  // shines along +z, onto faces toward the camera
    RenderSettings::of(*world).ambientLight = glm::vec3(0.2f);
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f), dark(0.1f, 0.1f, 0.1f, 1.0f);
    object(Mesh::box({1.0f, 1.0f, 1.0f}, grey), Material::create(), {-1.5f, -1.5f, 0});
    // Grey at the sides, dark in front and behind: turned a quarter, a grey side looks at the camera.
    MeshRenderer& turned = object(Mesh::box({1.0f, 1.0f, 1.0f}, {grey, grey, grey, grey, dark, dark}),
                                  Material::create(), {1.5f, -1.5f, 0});
    turned.transform().setEulerAngles({0, 90, 0});

    auto px = draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "one unlit and one lit draw";
    EXPECT_EQ(renderer->stats().instances, 5);
    const glm::ivec3 want[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        const glm::ivec2 p = toPixel(-2.5f + 2.5f * static_cast<float>(i), 1.5f);
        EXPECT_PIXEL(px, p.x, p.y, want[i]);
    }
    const glm::ivec2 gap = toPixel(-1.25f, 1.5f), left = toPixel(-1.5f, -1.5f), right = toPixel(1.5f, -1.5f);
    EXPECT_PIXEL(px, gap.x, gap.y, glm::ivec3(0, 0, 0));
    EXPECT_TRUE(near(at(px, left.x, left.y), {153, 153, 153}, 12));  // 0.5 x (0.2 ambient + 1.0 light)
    EXPECT_TRUE(
        near(at(px, right.x, right.y), {153, 153, 153}, 12));  // a normal left unturned would point sideways

    auto glowing = Material::createUnlit(rgb(0x000000));
    glowing->emissive = glm::vec3(1.0f, 1.0f, 0.0f);
    object(Mesh::box({0.5f, 0.5f, 0.5f}), glowing, {0.0f, 0.0f, 0});
    px = draw();
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    const glm::ivec2 centre = toPixel(0.0f, 0.0f);
    EXPECT_PIXEL(px, centre.x, centre.y, glm::ivec3(255, 255, 0));
}

// A half-transparent surface made before the opaque one still blends over it (drawn after the
// opaque pass, without hiding it through depth writes).
TEST_F(OffscreenRender, TransparentSurfaceBlendsOverOpaqueOneBehindIt) {
    camera({0, 0, -5}, rgb(0x000000));
    object(Mesh::quad({4, 4}), Material::createUnlit(rgb(0xFFFFFF, 0.5f)), {0, 0, -1});
    object(Mesh::box({2, 2, 2}), Material::createUnlit(rgb(0xFF0000)), {0, 0, 1});
    const auto px = draw();
    EXPECT_PIXEL(px, kW / 2, kH / 2, glm::ivec3(255, 128, 128));
}

// Overlay commands are in pixels with the origin at the bottom-left, drawn over every camera.
TEST_F(OffscreenRender, OverlayRectsUseBottomLeftPixelsOverTheCameras) {
    camera({0, 0, -5}, rgb(0x0000FF));
    Overlay2D& overlay = Overlay2D::of(*world);
    world->step(1.0 / 60.0);  // commands are pushed during a frame and drawn after it
    overlay.fillRect({10, 5, 40, 20}, rgb(0xFFFFFF));
    renderer->render(*world, kW, kH);
    const auto px = renderer->readPixels();
    EXPECT_PIXEL(px, 12, 7, glm::ivec3(255, 255, 255));
    EXPECT_PIXEL(px, 48, 23, glm::ivec3(255, 255, 255));
    EXPECT_PIXEL(px, 12, 27, glm::ivec3(0, 0, 255));
    EXPECT_PIXEL(px, 52, 7, glm::ivec3(0, 0, 255));
}

// 3D text draws glyph coverage inside its bounds and nothing outside them.
TEST_F(OffscreenRender, TextMeshDrawsInsideItsBounds) {
    Camera& cam = camera({0, 0, -10}, rgb(0x000000));
    cam.orthographic = true;
    cam.orthographicSize = 3.0f;
    GameObject& g = world->createObject("label");
    TextMesh& t = g.addComponent<TextMesh>("HELLO");
    t.anchor = TextAnchor::MiddleCenter;
    const auto px = draw();
    const Bounds b = t.worldBounds();
    ASSERT_FALSE(b.empty());
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float wx = static_cast<float>(x) / kW * 8.0f - 4.0f,
                        wy = static_cast<float>(y) / kH * 6.0f - 3.0f;
            const bool in =
                wx >= b.min.x - 0.1f && wx <= b.max.x + 0.1f && wy >= b.min.y - 0.1f && wy <= b.max.y + 0.1f;
            if (at(px, x, y).r > 128) ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRender, ScreenshotRequestWritesAPngOfTheDrawnFrame) {
    camera({0, 0, -5}, rgb(0x336699));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lanesplit-render-test.png";
    std::filesystem::remove(path);
    Screen::of(*world).captureScreenshot(path.string());
    draw();
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good());
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    EXPECT_EQ(head[1], 'P');
    auto be32 = [&](int o) {
        return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3];
    };
    EXPECT_EQ(be32(16), kW);
    EXPECT_EQ(be32(20), kH);
    std::filesystem::remove(path);
}

}  // namespace

namespace {

// A window asked for multisampling opens and draws whether or not the driver can give it (a driver that
// cannot must not cost the player the window).
TEST_F(OffscreenRender, AMultisampledWindowOpensAndDraws) {
    renderer->releaseGraphics();
    world.reset();
    window.reset();
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    o.msaaSamples = 4;
    window = std::make_unique<Window>(o);
    world = std::make_unique<World>();
    installRenderServices(*world);
    Screen::of(*world).setSize(kW, kH);
    renderer = &world->addService(std::make_unique<Renderer>());
    EXPECT_GE(window->msaaSamples(), 0);

    Camera& cam = camera({0, 0, -5}, rgb(0x000000));
    cam.orthographic = true;
    cam.orthographicSize = 2.0f;
    MeshRenderer& quad = object(Mesh::quad({2, 2}), Material::createUnlit(rgb(0xFFFFFF)), {0, 0, 0});
    quad.transform().setRotation(Transform::euler({0.0f, 0.0f, 20.0f}));
    const auto px = draw();
    int white = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) white += at(px, x, y).r >= 225;
    EXPECT_GT(white, 500) << "the quad is drawn with " << window->msaaSamples() << " samples";
}

// A renderer's second material draws the mesh again over the first, with its own texture offset: a
// half-transparent layer over a red quad, shifted by half its width, moves its green half across.
TEST_F(OffscreenRender, FurtherMaterialsLayerOverTheFirstWithTheirOwnOffsets) {
    camera({0, 0, -5}, rgb(0x000000));
    auto tex = std::make_shared<Texture>(2, 1, glm::vec4(0.0f));
    tex->filter = FilterMode::Point;
    tex->setPixel(0, 0, rgb(0x00FF00));
    auto layer = Material::createUnlit(glm::vec4(1.0f), tex);
    layer->alphaBlend = true;
    MeshRenderer& r = object(Mesh::quad({4, 4}), Material::createUnlit(rgb(0xFF0000)), {0, 0, 0});
    r.addSharedMaterial(layer);
    auto px = draw();
    EXPECT_PIXEL(px, kW / 2 - 10, kH / 2, glm::ivec3(0, 255, 0));
    EXPECT_PIXEL(px, kW / 2 + 10, kH / 2, glm::ivec3(255, 0, 0));
    r.material(1).setTextureOffset("_MainTex", {0.5f, 0.0f});
    px = draw();
    EXPECT_PIXEL(px, kW / 2 - 10, kH / 2, glm::ivec3(255, 0, 0));
    EXPECT_PIXEL(px, kW / 2 + 10, kH / 2, glm::ivec3(0, 255, 0));
}

// One mesh with a far rendition, at two distances: the near copy draws the mesh (red, 12 triangles),
// the far copy the rendition (green, 2), and moving the camera up to the far one turns it back. The
// view is a third of the reference height: a distance of 60 switches at 20.
TEST_F(OffscreenRender, ACopyPastItsFarDistanceDrawsItsFarRendition) {
    Camera& cam = camera({0, 0, -10}, rgb(0x000000));
    auto unlit = Material::createUnlit(glm::vec4(1.0f));
    auto nearMesh = Mesh::box({1, 1, 1}, rgb(0xFF0000));
    auto farMesh = Mesh::quad({1, 1}, rgb(0x00FF00));
    object(nearMesh, unlit, {-1.0f, 0, -5}).setFarMesh(farMesh, 60.0f);
    MeshRenderer& far = object(nearMesh, unlit, {12.0f, 0, 40});
    far.transform().setLocalScale(glm::vec3(10.0f));
    far.setFarMesh(farMesh, 60.0f);
    auto pixelOf = [&](const glm::vec3& p) {
        const glm::vec3 s = cam.worldToScreenPoint(p, {kW, kH});
        return glm::ivec2(s);
    };
    auto px = draw();
    glm::ivec2 n = pixelOf({-1.0f, 0, -5.5f}), f = pixelOf({12.0f, 0, 40});
    EXPECT_PIXEL(px, n.x, n.y, glm::ivec3(255, 0, 0));
    EXPECT_PIXEL(px, f.x, f.y, glm::ivec3(0, 255, 0));
    EXPECT_EQ(renderer->stats().triangles, 12 + 2);
    cam.transform().setPosition({12.0f, 0, 20});  // 15 from it: the full mesh
    px = draw();
    f = pixelOf({12.0f, 0, 35});
    EXPECT_PIXEL(px, f.x, f.y, glm::ivec3(255, 0, 0));
}

}  // namespace
