// The UI kit's promises to the screens built on it: everything on the UI layer seen only by the
// screen's camera, buttons found by the screen ray under their hit name (captions never in the way),
// and pressed looks that follow the pointer only when the button owns its look.
#include "game/ui/ui_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::TextAnchor;

struct KitScreen {
    testsupport::HeadlessWorld h;
    ui::Look look{engine::Texture::solid(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)),
                  engine::Texture::solid(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f))};
    // Set while the screen is built, so declared before it.
    engine::MeshRenderer* play = nullptr;
    engine::MeshRenderer* quiet = nullptr;
    ui::Screen screen;

    KitScreen() : screen(build()) {}

    ui::Screen build() {
        engine::World::BuildScope scope(h.world);
        ui::Screen s = ui::screen(h.world, "TestScreen", {0.0f, 3000.0f, 0.0f}, "Test Camera");
        scene::Node corner = ui::anchored(s.root, "Corner", *s.camera, {1.0f, 1.0f}, {-1.0f, -1.0f});
        scene::Node quietNode = ui::button(corner, "QuietBtn", glm::vec3(0.0f), {1.2f, 1.2f}, look.normal, 1);
        ui::pressLook(quietNode, look, false);
        scene::Node playNode = ui::labelledButton(s.root, "PlayBtn", {0.0f, -2.0f, 0.0f}, {4.6f, 1.3f},
                                                  look.normal, "PLAY", {0.55f, glm::vec4(1.0f)}, 1);
        ui::pressLook(playNode, look);
        ui::text(s.root, "Title", "TITLE", {0.0f, 3.0f, 0.0f},
                 {0.8f, glm::vec4(1.0f), TextAnchor::MiddleCenter, 2});
        ui::coinIcon(s.root, "Coin", {-3.0f, 3.0f, 0.1f}, {0.25f, 0.3f});
        play = &playNode.renderer();
        quiet = &quietNode.renderer();
        return s;
    }

    glm::vec2 pixelOf(const engine::MeshRenderer& r) {
        return glm::vec2(screen.camera->worldToScreenPoint(r.gameObject().transform().position()));
    }
    std::string hitAt(glm::vec2 pixel) {
        const engine::Ray ray = screen.camera->screenPointToRay(pixel);
        const auto hit = h.physics.raycast(ray.origin, ray.direction, 500.0f);
        return hit ? hit->collider->gameObject().name() : "";
    }
};

void forEachInTree(engine::Transform& t, const std::function<void(engine::GameObject&)>& f) {
    f(t.gameObject());
    for (engine::Transform* c : t.children()) forEachInTree(*c, f);
}

TEST(UiKit, AScreenLivesOnTheUiLayerSeenOnlyByItsOwnCamera) {
    KitScreen k;
    k.h.frames(1);
    EXPECT_EQ(k.screen.camera->cullingMask, layers::bit(layers::Ui));
    EXPECT_TRUE(k.screen.camera->orthographic);
    int objects = 0;
    forEachInTree(k.screen.root.transform(), [&](engine::GameObject& g) {
        ++objects;
        EXPECT_EQ(g.layer(), layers::Ui) << g.name();
    });
    EXPECT_GE(objects, 9);  // root, camera, corner, two buttons, caption, title, coin and its rim
}

TEST(UiKit, TheScreenRayFindsEachButtonByItsHitNameThroughItsCaption) {
    KitScreen k;
    k.h.frames(1);
    EXPECT_EQ(k.hitAt(k.pixelOf(*k.play)), "PlayBtn");  // the caption sits in front, without a collider
    EXPECT_EQ(k.hitAt(k.pixelOf(*k.quiet)), "QuietBtn");
    // The anchored button keeps to the top-right corner of the screen.
    const glm::vec2 corner = k.pixelOf(*k.quiet);
    const glm::vec2 size = engine::Camera::screenSize(k.h.world);
    EXPECT_GT(corner.x, size.x * 0.75f);
    EXPECT_GT(corner.y, size.y * 0.75f);
}

TEST(UiKit, APressedLookFollowsThePointerOnlyWhenTheButtonOwnsItsLook) {
    KitScreen k;
    k.h.frames(1);
    struct Case {
        engine::MeshRenderer* face;
        bool ownsLook;
    };
    for (const Case& c : {Case{k.play, true}, Case{k.quiet, false}}) {
        SCOPED_TRACE(c.face->gameObject().name());
        k.h.input.feedPointerButton(true, k.pixelOf(*c.face));
        k.h.frames(1);
        EXPECT_EQ(c.face->sharedMaterial()->mainTexture, c.ownsLook ? k.look.pressed : k.look.normal);
        k.h.input.feedPointerButton(false, k.pixelOf(*c.face));
        k.h.frames(1);
        EXPECT_EQ(c.face->sharedMaterial()->mainTexture, k.look.normal);
    }
}

}  // namespace
}  // namespace game
