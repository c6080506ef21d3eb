#include "game/screens/classic_garage_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/garage/bike_selection.h"
#include "game/hud/sound_controller.h"
#include "game/progress/total_coins.h"
#include "game/screens/free_coins_panel.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"
#include "game/templates/sound_objects.h"
#include "game/ui/style.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct Garage {
    testsupport::HeadlessWorld h;
    ClassicGarageScreen g;
    Garage() {
        resetProcessState();
        buildSoundController(h.world);
        g = buildClassicGarageScreen(h.world, {0.0f, 6000.0f, 0.0f}, {});
        g.root->setActive(true);
        h.frames(1);
    }
    ~Garage() { resetProcessState(); }
    void click(engine::GameObject& o) {
        const glm::vec3 p =
            g.uiCamera->worldToScreenPoint(o.transform().position(), engine::Screen::of(h.world).size());
        h.input.feedPointerButton(true, {p.x, p.y});
        h.frames(1);
        h.input.feedPointerButton(false, {p.x, p.y});
        h.frames(1);
    }
};

// The garage restores idle faces only on renderers whose object name contains "previos" and not "next";
// every face must qualify, or a pressed look would stay for good.
TEST(ClassicGarageScreenTest, EveryButtonFaceIsRestoredByTheReleaseRule) {
    Garage r;
    ASSERT_EQ(r.g.buttonRenders.size(), 7u);
    for (engine::MeshRenderer* face : r.g.buttonRenders) {
        const std::string& name = face->gameObject().name();
        EXPECT_NE(name.find("previos"), std::string::npos) << name;
        EXPECT_EQ(name.find("next"), std::string::npos) << name;
    }
    EXPECT_EQ(r.g.BIKEMeshObjs.size(), 6u);
    for (const char* tag : {"SpeedSlider", "BrakeSlider", "HandlingSlider"})
        EXPECT_NE(r.h.world.findWithTag(tag), nullptr) << tag;
}

TEST(ClassicGarageScreenTest, FreeCoinsOpensItsPanelAndBackShowsThePriceTagForAPaidBike) {
    for (const int bike : {0, 3}) {
        SCOPED_TRACE(bike);
        Garage r;
        BIKESelection::BIKEIndex = bike;
        // The index was written directly instead of by browsing, so the price tag has to be put in
        // the matching state by hand: hidden for bike 0, shown for bike 3.
        r.g.priceTag->setActive(bike != 0);
        r.click(*r.g.freeCoins);
        EXPECT_FALSE(r.g.root->activeSelf());
        EXPECT_FALSE(r.g.priceTag->activeSelf());
        ASSERT_TRUE(r.g.freeCoinsPanel.root->activeSelf());
        r.h.seconds(tweens::kSlideSeconds + 0.1);
        r.click(*r.g.freeCoinsPanel.back);
        EXPECT_TRUE(r.g.root->activeSelf());
        EXPECT_FALSE(r.g.freeCoinsPanel.root->activeSelf());
        // Opening the panel hid the tag for both bikes, so coming back must decide anew from the
        // selected bike whether to show it.
        EXPECT_EQ(r.g.priceTag->activeSelf(), bike != 0);
    }
}

// There is no offer to download: the button's face is the idle one (no colour inviting a press) and the
// line above it says why.
TEST(ClassicGarageScreenTest, FreeCoinsDownloadLooksIdleWithoutAnOffer) {
    Garage r;
    const engine::Texture& face = *r.g.freeCoinsPanel.downloadFace->material().mainTexture;
    const size_t centre = (static_cast<size_t>(face.height() / 2 * face.width() + face.width() / 2)) * 4;
    const glm::vec4 fill =
        glm::vec4(face.pixels()[centre], face.pixels()[centre + 1], face.pixels()[centre + 2], 255.0f) /
        255.0f;
    EXPECT_NEAR(fill.r, style::idleFace.r, 0.02f);
    EXPECT_NEAR(fill.g, style::idleFace.g, 0.02f);
    EXPECT_NEAR(fill.b, style::idleFace.b, 0.02f);
    EXPECT_NE(r.g.freeCoinsPanel.offer->text.find("No offer"), std::string::npos);
}

// Browsing to bike 2 and buying it through the pop-up, or meeting the coin-pack panel a coin short.
TEST(ClassicGarageScreenTest, BuysABikeThroughThePopUpOrMeetsTheCoinPacks) {
    struct Case {
        int balance;
        bool bought;
    };
    // The two balances sit on either side of the limit: 4500 equals the price and is enough, 4499
    // is one coin short.
    for (const Case c : {Case{4500, true}, Case{4499, false}}) {
        SCOPED_TRACE(c.balance);
        Garage r;
        r.h.store.setInt("TotalCoins", c.balance);
        r.click(*r.g.next);
        r.click(*r.g.next);
        ASSERT_EQ(BIKESelection::BIKEIndex, 2);
        EXPECT_TRUE(r.g.buyButton->activeSelf());
        EXPECT_TRUE(r.g.priceTag->activeSelf());
        // The trailing space belongs to the text, as does the leading one in the pop-up's cost
        // below; the comparison is exact.
        EXPECT_EQ(r.g.BIKEPriceDisplayText->text, "4500 ");
        r.click(*r.g.buyButton);
        if (c.bought) {
            ASSERT_TRUE(r.g.buyPopUp.root->activeSelf());
            EXPECT_FALSE(r.g.InAPPMenu.root->activeSelf());
            r.h.seconds(tweens::kSlideSeconds + 0.1);
            EXPECT_EQ(r.g.buyPopUp.cost->text, " 4500");
            r.click(*r.g.next);  // under the pop-up's card: the card takes it, the bike stays
            EXPECT_EQ(BIKESelection::BIKEIndex, 2);
            r.click(*r.g.buyPopUp.yes);
            // The purchase is stored under a key that carries the bike's index, and the balance
            // falls by the full price: 4500 - 4500 = 0.
            EXPECT_EQ(r.h.store.getInt("isBIKE2Purchased"), 1);
            EXPECT_EQ(r.h.store.getInt("TotalCoins"), 0);
            EXPECT_TRUE(r.g.root->activeSelf());
            EXPECT_TRUE(r.g.playButton->activeSelf()) << "owned now";
            EXPECT_FALSE(r.g.buyButton->activeSelf());
        } else {
            ASSERT_TRUE(r.g.InAPPMenu.root->activeSelf());
            EXPECT_FALSE(r.g.buyPopUp.root->activeSelf());
            r.h.seconds(tweens::kSlideSeconds + 0.1);
            // Choosing a pack brings up the note and nothing else: the balance is still 4499 after
            // going back.
            r.click(*r.g.InAPPMenu.packs[0]);
            EXPECT_TRUE(r.g.InAPPMenu.unavailableNote->activeInHierarchy());
            r.click(*r.g.InAPPMenu.back);
            EXPECT_TRUE(r.g.root->activeSelf());
            EXPECT_EQ(r.h.store.getInt("TotalCoins"), 4499);
            // getInt could not tell a stored zero from no entry at all, so the test asks for the
            // key itself.
            EXPECT_FALSE(r.h.store.hasKey("isBIKE2Purchased"));
        }
        // Checked at the end of either path, so a reference left unset on any panel used along the
        // way shows up in the log.
        EXPECT_FALSE(r.h.log.contains("missing reference"));
    }
}

// The pop-up stands instead of the garage: presses beside its card (the browsing buttons stay on
// screen there) change nothing, and "YES" buys the bike it was opened for at that bike's price.
TEST(ClassicGarageScreenTest, PopUpTakesTheGaragesPlaceAndBuysTheBikeItWasOpenedFor) {
    Garage r;
    r.h.store.setInt("TotalCoins", 3000);
    r.click(*r.g.next);
    ASSERT_EQ(BIKESelection::BIKEIndex, 1);
    r.click(*r.g.buyButton);
    ASSERT_TRUE(r.g.buyPopUp.root->activeSelf());
    EXPECT_FALSE(r.g.root->activeSelf()) << "the garage takes no input under its pop-up";
    r.h.seconds(tweens::kSlideSeconds + 0.1);
    r.click(*r.g.previous);
    r.click(*r.g.previous);
    EXPECT_EQ(BIKESelection::BIKEIndex, 1);
    // Even were the selection moved by something else, the offer on show is what "YES" buys.
    BIKESelection::BIKEIndex = 5;
    r.click(*r.g.buyPopUp.yes);
    EXPECT_EQ(r.h.store.getInt("isBIKE1Purchased"), 1);
    EXPECT_FALSE(r.h.store.hasKey("isBIKE5Purchased"));
    EXPECT_EQ(r.h.store.getInt("TotalCoins"), 0);
    EXPECT_TRUE(r.g.root->activeSelf());
}

// The coin-pack panel stands instead of the garage as the pop-up does: presses beside its card (the
// browsing and upgrade buttons stay on screen there) neither browse nor buy, and BACK brings the
// garage back as it was.
TEST(ClassicGarageScreenTest, CoinPacksTakeTheGaragesPlace) {
    Garage r;
    r.h.store.setInt("TotalCoins", 100);
    r.click(*r.g.next);
    ASSERT_EQ(BIKESelection::BIKEIndex, 1);
    r.click(*r.g.buyButton);
    ASSERT_TRUE(r.g.InAPPMenu.root->activeSelf());
    EXPECT_FALSE(r.g.root->activeSelf()) << "the garage takes no input under the coin packs";
    r.h.seconds(tweens::kSlideSeconds + 0.1);
    r.click(*r.g.previous);
    r.click(*r.g.next);
    r.click(*r.g.next);
    EXPECT_EQ(BIKESelection::BIKEIndex, 1);
    r.click(*r.g.InAPPMenu.back);
    EXPECT_TRUE(r.g.root->activeSelf());
    EXPECT_FALSE(r.g.InAPPMenu.root->activeSelf());
    EXPECT_EQ(BIKESelection::BIKEIndex, 1);
    EXPECT_EQ(r.h.store.getInt("TotalCoins"), 100);
    r.click(*r.g.next);
    EXPECT_EQ(BIKESelection::BIKEIndex, 2) << "the garage is live again";
}

}  // namespace
}  // namespace game
