// A banner along the top edge covers no title, readout or button of a screen that can show one, in a
// landscape, a 4:3 and an upright window, and its appearing moves nothing. Checked on the screen's own
// drawn texts and button colliders, projected through the camera that sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_layout.h"
#include "engine/ads/ad_types.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

struct Covered {
    std::string name;
    engine::Bounds box;
};

// Every drawn text and every collider under `root`, with its world box.
void collect(const engine::Transform& t, std::vector<Covered>& out) {
    const engine::GameObject& g = t.gameObject();
    if (!g.activeSelf()) return;
    if (const auto* text = g.getComponent<engine::TextMesh>(); text && text->enabled() && !text->text.empty())
        out.push_back({g.name() + " \"" + text->text + "\"", text->worldBounds()});
    if (const auto* c = g.getComponent<engine::Collider>()) out.push_back({g.name(), c->bounds()});
    for (const engine::Transform* child : t.children()) collect(*child, out);
}

// The names of what a top banner at `position` would cover.
std::vector<std::string> coveredBy(MenuRig& rig, std::string_view rootName, std::string_view cameraName,
                                   engine::AdPosition position) {
    const engine::Camera& camera =
        *engine::require(rig.object(cameraName), "camera").getComponent<engine::Camera>();
    const glm::vec2 size = engine::Screen::of(rig.h.world).size();
    const engine::AdRect band = engine::bannerRect(position, engine::AdSize::banner(), size);
    std::vector<Covered> things;
    collect(engine::require(rig.object(rootName), "root").transform(), things);
    std::vector<std::string> covered;
    for (const Covered& c : things) {
        const glm::vec3 a = camera.worldToScreenPoint(c.box.min, size);
        const glm::vec3 b = camera.worldToScreenPoint(c.box.max, size);
        const glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b)), hi = glm::max(glm::vec2(a), glm::vec2(b));
        if (hi.x > band.min.x && lo.x < band.max.x && hi.y > band.min.y && lo.y < band.max.y)
            covered.push_back(c.name);
    }
    return covered;
}

const glm::ivec2 kSizes[] = {{1280, 720}, {960, 720}, {720, 1280}};

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + "; ";
    return s;
}

TEST(BannerBand, TheShopKeepsItsTitleWalletAndButtonsClear) {
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kMainMenuSceneName);
        rig.click("Store");
        rig.h.seconds(1.5);  // the entrance has ended
        for (const engine::AdPosition at : {engine::AdPosition::TopCenter, engine::AdPosition::TopRight})
            EXPECT_EQ(joined(coveredBy(rig, "StoreMenu", "Menu Camera", at)), "");
    }
}

// The race shows a top-centre banner after a resume: the HUD keeps its band free from the start, so the
// banner neither covers a readout or a button nor pushes one down.
TEST(BannerBand, TheRaceHudKeepsTheBandFreeBeforeAndAfterTheBanner) {
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kRaceSceneName);
        rig.h.seconds(1.0);
        const glm::vec3 distanceAt =
            engine::require(rig.object("DistanceGroup"), "DistanceGroup").transform().position();
        EXPECT_EQ(joined(coveredBy(rig, "GameplayUI", "HUD Camera", engine::AdPosition::TopCenter)), "");
        engine::Camera* hud = rig.object("HUD Camera")->getComponent<engine::Camera>();
        rig.click("pauseIngame", hud);
        rig.h.seconds(0.5);
        rig.click("resume", hud);
        rig.h.seconds(0.5);
        EXPECT_EQ(rig.object("DistanceGroup")->transform().position(), distanceAt) << "the banner moved it";
        // Only the band of the banner the race shows is kept: the speedometer at the top right stays
        // clear of the nitrous button under it.
        const engine::Bounds dial =
            engine::require(rig.object("Dial"), "Dial").getComponent<engine::MeshRenderer>()->worldBounds();
        const engine::Bounds nitrous = engine::require(rig.object("NitrousButton"), "NitrousButton")
                                           .getComponent<engine::Collider>()
                                           ->bounds();
        EXPECT_GT(dial.min.y, nitrous.max.y) << "the dial sits over the nitrous button";
        EXPECT_EQ(joined(coveredBy(rig, "GameplayUI", "HUD Camera", engine::AdPosition::TopCenter)), "");
    }
}

}  // namespace
}  // namespace game
