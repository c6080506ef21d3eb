// The garage screen as the menu scene builds it, driven by pointer presses at its buttons' screen
// positions (found through the screen's camera), and drawn offscreen at a landscape and a portrait size.
#include "game/screens/garage_screen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/render/button.h"
#include "engine/render/render_services.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "game/garage/bike_selection.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/garage/garage_rig.h"
#include "game/garage/moveontouch.h"
#include "game/progress/total_coins.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Drives the garage screen as a player would and checks the scripts, the saved coins and finally
// the drawn pixels. Built holds a headless world, the menu camera and the screen made from them;
// show() activates the screen, and click() turns an object's position into a pointer press that
// passes through the normal input path. The garage keeps its selection and wallet in statics
// shared by the whole process, so they are reset around each test of this fixture.
class GarageScreenTest : public ::testing::Test {
protected:
    void SetUp() override { testing::resetGarageStatics(); }
    void TearDown() override { testing::resetGarageStatics(); }
};

// Member order matters: the screen is built in h's world and the garage on that screen, and
// members are initialised in the order they are declared.
struct Built {
    testsupport::HeadlessWorld h;
    ui::Screen screen = ui::screen(h.world, "MenuUI", {0.0f, 3000.0f, 0.0f}, "Menu Camera");
    GarageScreen g = buildGarageScreen(screen);

    void show() {
        g.root->setActive(true);
        h.frames(2);
    }
    // Aims at the object's origin, so a button can be clicked only if its touch area covers that
    // point.
    glm::vec2 pixelOf(engine::GameObject& o) {
        return glm::vec2(screen.camera->worldToScreenPoint(o.transform().position()));
    }
    void click(engine::GameObject& o) {
        // A failed ASSERT leaves only this helper: the click is skipped and recorded as a failure,
        // but the calling test goes on.
        ASSERT_TRUE(o.activeInHierarchy()) << o.name();
        h.input.feedPointerButton(true, pixelOf(o));
        h.frames(1);
        // The release comes a frame after the press, so the buttons see the two as separate
        // changes.
        h.input.feedPointerButton(false, pixelOf(o));
        h.frames(1);
    }
    int coins() { return h.store.getInt("TotalCoins"); }
};

TEST_F(GarageScreenTest, HoldsTheShowcaseTheTaggedStatsAndEveryControl) {
    Built b;
    EXPECT_FALSE(b.g.root->activeSelf()) << "the menu shows it";
    b.show();
    ASSERT_EQ(b.g.garage->CarObjs.size(), 6u);
    for (engine::GameObject* m : b.g.models) EXPECT_TRUE(m->transform().isChildOf(b.g.showcase->transform()));
    EXPECT_EQ(b.g.turntable->targetItem.get(), b.g.showcase);
    EXPECT_EQ(engine::Camera::main(b.h.world), b.screen.camera) << "the turntable's rays come from it";
    const char* tags[] = {"SpeedSlider", "BrakeSlider", "HandlingSlider"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BikeSelectionPanel::find(b.h.world, tags[i]), b.g.stats[static_cast<size_t>(i)]);
        EXPECT_NE(b.g.stats[static_cast<size_t>(i)]->green.get(), nullptr);
    }
    // A bar's x scale is the stat itself, so bike 0's speed of 0.3 and its limit of 0.5 can be
    // read straight from the transforms.
    EXPECT_EQ(b.g.stats[0]->green->transform().localScale().x, 0.3f);
    EXPECT_EQ(b.g.stats[0]->red->transform().localScale().x, 0.5f);
    for (engine::GameObject* button :
         {b.g.previous, b.g.next, b.g.buy, b.g.upgrade, b.g.start, b.g.back, b.g.buyYes, b.g.buyNo,
          b.g.notEnoughToBuyOk, b.g.notEnoughToUpgradeOk, b.g.upgradeDoneOk})
        EXPECT_NE(button->getComponent<engine::Button>(), nullptr) << button->name();
    EXPECT_EQ(b.g.garage->cashtoUpdate->text, "3000");
    EXPECT_EQ(b.g.garage->totalCoins.get(), TotalCoins::staticInstance->coinsTxt.get());
}

// Browse, buy with the confirmation, upgrade with the combined price and start: all by pointer.
TEST_F(GarageScreenTest, APlayerBuysUpgradesAndStartsWithThePointer) {
    Built b;
    // Enough for one bike and one upgrade: 12000 - 6000 leaves 6000, and the 3000 upgrade leaves
    // 3000. The next upgrade costs 6000, so the second try must be refused.
    b.h.store.setInt("TotalCoins", 12000);
    b.show();
    int opened = 0;
    b.g.garage->openTrafficMode = [&] { ++opened; };

    b.click(*b.g.next);
    EXPECT_EQ(CarSelectionNew::CarIndex, 1);
    EXPECT_TRUE(b.g.models[1]->activeSelf());
    EXPECT_FALSE(b.g.start->activeSelf());
    b.click(*b.g.buy);
    ASSERT_TRUE(b.g.buyConfirm->activeSelf());
    EXPECT_EQ(b.g.garage->priceConfrimDialog->text, "6000");
    b.click(*b.g.next);  // behind the dialog: the card takes the press
    EXPECT_EQ(CarSelectionNew::CarIndex, 1);
    b.click(*b.g.buyYes);
    EXPECT_FALSE(b.g.buyConfirm->activeSelf());
    EXPECT_EQ(b.coins(), 6000);
    EXPECT_EQ(b.h.store.getInt("isBIKE1Purchased"), 1);
    EXPECT_EQ(TotalCoins::staticInstance->coinsTxt->text, "6000");

    b.click(*b.g.upgrade);
    ASSERT_TRUE(b.g.upgradeDone->activeSelf());
    EXPECT_EQ(b.coins(), 3000);
    EXPECT_EQ(b.g.garage->cashtoUpdate->text, "6000");
    EXPECT_EQ(b.g.stats[0]->green->transform().localScale().x, 0.5f);
    b.click(*b.g.upgradeDoneOk);
    b.click(*b.g.upgrade);
    EXPECT_TRUE(b.g.notEnoughToUpgrade->activeSelf());
    b.click(*b.g.notEnoughToUpgradeOk);
    EXPECT_FALSE(b.g.notEnoughToUpgrade->activeSelf());

    b.click(*b.g.start);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(BIKESelection::BIKEIndex, 1) << "the race rides the stats of the bike it shows";
}

// The showcase spins by itself and follows a mouse drag over the bike on show.
TEST_F(GarageScreenTest, TheShowcaseTurnsUnderADrag) {
    Built b;
    b.show();
    engine::Transform& showcase = b.g.showcase->transform();
    const glm::quat before = showcase.rotation();
    b.h.frames(30);
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // value below 0.9999 means a turn of more than about 1.6 degrees. The absolute value is needed
    // because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(before, showcase.rotation())), 0.9999f) << "spinning while nothing is down";

    // Aims 0.7 above the model's origin, in its own units, so that the press lands on the bike.
    const glm::vec2 overBike = glm::vec2(
        b.screen.camera->worldToScreenPoint(b.g.models[0]->transform().transformPoint({0.0f, 0.7f, 0.0f})));
    b.h.input.feedPointerButton(true, overBike);
    b.h.frames(2, 0.02);
    // Read only after the press has had two frames to take effect, so the free spin before it
    // doesn't count as movement.
    const glm::quat held = showcase.rotation();
    b.h.frames(5, 0.02);
    EXPECT_GT(std::abs(glm::dot(held, showcase.rotation())), 0.99999f) << "a resting pointer holds it";
    b.h.input.feedPointerMove(overBike + glm::vec2(40.0f, 0.0f));
    b.h.frames(2, 0.02);
    // The drag turns one degree per pixel: 40 pixels to the right give -40 degrees about y.
    // Multiplying on the left makes that the world's y axis rather than the showcase's own.
    const glm::quat expected = glm::angleAxis(glm::radians(-40.0f), glm::vec3(0, 1, 0)) * held;
    EXPECT_GT(std::abs(glm::dot(expected, showcase.rotation())), 0.99999f);
    EXPECT_TRUE(b.g.turntable->rotating());
}

// Drawn through Mesa's offscreen driver: the bars stand where their values put them, in both shapes.
class GarageScreenPixels : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(GarageScreenPixels, BarsAndShowcaseAreDrawn) {
    const glm::ivec2 size = GetParam();
    // This suite doesn't use the fixture above, so it resets the statics itself.
    testing::resetGarageStatics();
    // The final 0 keeps a video driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<engine::Window> window;
    try {
        engine::WindowOptions o;
        o.width = size.x;
        o.height = size.y;
        o.hidden = true;
        o.vsync = false;
        window = std::make_unique<engine::Window>(o);
    } catch (const engine::WindowError& e) {
        GTEST_SKIP() << "no OpenGL available: " << e.what();
    }
    // SDL counts these references, and the static takes one of each once per process. They keep
    // the video system and the GL library loaded after the first window closes, so the next shape
    // can open its own.
    [[maybe_unused]] static const bool keepDriver =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    {
        // Lives in an inner block so that the world and its renderer are gone before the window,
        // and with it the GL context, is destroyed.
        Built b;
        engine::Screen::of(b.h.world).setSize(size.x, size.y);
        auto& renderer = b.h.world.addService(std::make_unique<engine::Renderer>());
        b.show();
        renderer.render(b.h.world, size.x, size.y);
        const std::vector<std::uint8_t> px = renderer.readPixels();
        if (const char* dir = std::getenv("LANESPLIT_SHOT_DIR"))  // for a person to look at; never in CI
            renderer.capturePng(std::string(dir) + "/garage-" + std::to_string(size.x) + "x" +
                                std::to_string(size.y) + ".png");
        // The colour under a point given in a bar's own units (its quad spans 0 to the track's width).
        auto colourAt = [&](const engine::Ref<engine::GameObject>& bar, float local) {
            // The bar's own scale is applied here: on the green bar, half of 2.9 is 1.45, and a
            // scale of 0.3 brings it to 0.435, which is 0.15 of the track.
            const glm::vec3 p = bar->transform().transformPoint({local, 0.0f, 0.0f});
            const glm::ivec2 s(glm::vec2(b.screen.camera->worldToScreenPoint(p)));
            // Four bytes per pixel, row after row, with y used unflipped: pixel (10, 2) in a
            // window 1280 wide starts at (2 * 1280 + 10) * 4 = 10280.
            const size_t i =
                (static_cast<size_t>(s.y) * static_cast<size_t>(size.x) + static_cast<size_t>(s.x)) * 4;
            return glm::ivec3(px[i], px[i + 1], px[i + 2]);
        };
        // Bike 0's speed, 0.3 / 0.4 / 0.5: green in front to 0.3 of the track, yellow to 0.4, red to 0.5,
        // then the dark track.
        const BikeSelectionPanel& speed = *b.g.stats[0];
        const float w = 2.9f;                                      // the track's width: a value of 1 fills it
        const glm::ivec3 green = colourAt(speed.green, w * 0.5f);  // 0.15 of the track
        const glm::ivec3 yellow = colourAt(speed.yellow, w * 0.875f);  // 0.35
        const glm::ivec3 red = colourAt(speed.red, w * 0.9f);          // 0.45
        // Half a bar's length past the end of the red bar, where only the track is left to see.
        const glm::ivec3 empty = colourAt(speed.red, w * 1.5f);        // 0.75
        // The limits are loose, so the checks tell the bar colours apart without fixing exact
        // shades.
        EXPECT_TRUE(green.g > 150 && green.r < 120) << green.r << " " << green.g << " " << green.b;
        EXPECT_TRUE(yellow.r > 200 && yellow.g > 170 && yellow.b < 120) << yellow.r << " " << yellow.g;
        EXPECT_TRUE(red.r > 180 && red.g < 110) << red.r << " " << red.g << " " << red.b;
        EXPECT_TRUE(empty.r < 60 && empty.g < 60) << empty.r << " " << empty.g << " " << empty.b;
        // Graphics resources must be released while the GL context still exists, so this comes
        // before the block ends and the window closes.
        renderer.releaseGraphics();
    }
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GarageScreenPixels,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)));

}  // namespace
}  // namespace game
