// The classic garage's purchase pop-up, coin-pack panel and free-coins panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_mesh.h"
#include "game/shop/buy_pop_up.h"
#include "game/shop/free_coins_ad_promotion.h"
#include "game/shop/inapp_purchases.h"
#include "game/shop/shop_rig.h"

namespace game {
namespace {

// A garage object and a panel with its buttons; the panel starts inactive, as the garage leaves it.
template <class Panel>
struct PanelRig : testing::ShopRig {
    engine::GameObject* garage = nullptr;
    engine::GameObject* panel = nullptr;
    Panel* behaviour = nullptr;

    // Children go in a row two units apart: x is raised before use, so four buttons sit at -2, 0,
    // 2 and 4, and "Frame" sits three units above. The frame run by startScreens() comes before a
    // derived rig's constructor body has assigned the camera and the other references, so the
    // panel must be inactive by then.
    explicit PanelRig(std::string name, std::initializer_list<const char*> buttons) {
        garage = &h.world.createObject("BIKESelection");
        garage->setActive(false);
        panel = &h.world.createObject(std::move(name));
        panel->setActive(false);
        behaviour = &panel->addComponent<Panel>();
        float x = -4.0f;
        for (const char* b : buttons) button(b, &panel->transform(), {x += 2.0f, 0.0f});
        // A collider with a name no panel knows, beside the buttons.
        button("Frame", &panel->transform(), {0.0f, 3.0f});
        startScreens();
    }
    // Looks through direct children and throws on a miss, so a misspelt button name fails the test
    // instead of passing as a click that hit nothing.
    engine::GameObject& named(std::string_view n) {
        for (engine::Transform* c : panel->transform().children())
            if (c->gameObject().name() == n) return c->gameObject();
        throw std::runtime_error("no " + std::string(n));
    }
    // Shows the panel, gives it one frame, then stops the effect sources, so a later
    // clickSounding() answers for the click under test and not for anything heard while opening.
    void open() {
        panel->setActive(true);
        h.frames(1);
        silence();
    }
    void clickOn(std::string_view n) { click(named(n)); }
};

// The references are filled in after the base constructor has run its frame; the pop-up first
// needs them in open().
struct PopUpRig : PanelRig<buyPopUP> {
    PopUpRig() : PanelRig("BuyPopUp", {"YES", "NO"}) {
        behaviour->uiCamera = camera;
        behaviour->BIKESelectionMenu = garage;
        behaviour->costText =
            &h.world.createObject("Cost", &panel->transform()).addComponent<engine::TextMesh>("");
    }
};

TEST(BuyPopUpTest, YesOwnsTheBikeAndPaysNoBuysNothing) {
    struct Case {
        const char* button;
        int bike, balance, cost;
        bool owned;
        int balanceAfter;
    };
    const Case cases[] = {
        {"YES", 2, 4500, 4500, true, 0},
        {"YES", 5, 9000, 6500, true, 2500},
        {"NO", 2, 4500, 4500, false, 4500},
        {"YES", 3, 4999, 5000, false, 4999},  // spent meanwhile: never below zero, nothing stored
    };
    // A new rig per row gives an empty store and zeroed statics, so no row sees a purchase made by
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " bike " + std::to_string(c.bike));
        PopUpRig r;
        r.h.store.setInt("TotalCoins", c.balance);
        // The rig's constructor zeroes both statics, so they are set after it and before open(),
        // whose cost label is checked with its leading space: 4500 gives " 4500".
        BIKESelection::BIKEIndex = c.bike;
        buyPopUP::BIKECost = c.cost;
        r.open();
        EXPECT_EQ(r.behaviour->costText->text, " " + std::to_string(c.cost));
        r.clickOn(c.button);
        const std::string flag = "isBIKE" + std::to_string(c.bike) + "Purchased";
        EXPECT_EQ(r.h.store.getInt(flag), c.owned ? 1 : 0);
        // getInt() gives 0 for a missing key as well, so hasKey() is what proves that a refused
        // purchase wrote no flag at all.
        EXPECT_EQ(r.h.store.hasKey(flag), c.owned);
        EXPECT_EQ(r.balance(), c.balanceAfter);
        // The way out is the same for all rows: NO, a paid YES and a YES short of coins each close
        // the pop-up and bring the garage back.
        EXPECT_TRUE(r.garage->activeSelf());
        EXPECT_FALSE(r.panel->activeSelf());
        EXPECT_EQ(r.h.log.count("BuyPopUp    " + std::string(c.button)), 1);
        // The bare bike number is logged on a purchase alone, so the refused YES for bike 3 leaves
        // its hit line but no "3".
        EXPECT_EQ(r.h.log.count(std::to_string(c.bike)), c.owned ? 1 : 0);
    }
}

TEST(BuyPopUpTest, OwnedBikeIsNotChargedAgain) {
    PopUpRig r;
    // 8000 coins would cover the 3000 asked, so the stored flag is the one thing that can stop the
    // charge.
    r.h.store.setInt("TotalCoins", 8000);
    r.h.store.setInt("isBIKE1Purchased", 1);
    BIKESelection::BIKEIndex = 1;
    buyPopUP::BIKECost = 3000;
    r.open();
    r.clickOn("YES");
    EXPECT_EQ(r.balance(), 8000);
    EXPECT_TRUE(r.garage->activeSelf());
}

// A release over empty space or another name: the pop-up stays open and nothing changes; a release
// on another name still writes the hit line.
TEST(BuyPopUpTest, OtherReleasesLeaveItOpen) {
    PopUpRig r;
    // The balance equals the price, so a purchase set off by a stray release would go through and
    // show as 0.
    r.h.store.setInt("TotalCoins", 4500);
    BIKESelection::BIKEIndex = 2;
    buyPopUP::BIKECost = 4500;
    r.open();
    r.click(r.emptyPixel());
    r.clickOn("Frame");
    EXPECT_TRUE(r.panel->activeSelf());
    EXPECT_FALSE(r.garage->activeSelf());
    EXPECT_EQ(r.balance(), 4500);
    EXPECT_FALSE(r.h.store.hasKey("isBIKE2Purchased"));
    EXPECT_EQ(r.h.log.count("BuyPopUp    Frame"), 1);
}

// The note starts hidden, so finding it active later means a pack button showed it.
struct CoinPackRig : PanelRig<InappPurchases> {
    engine::GameObject* note = nullptr;
    CoinPackRig() : PanelRig("InAppMenu", {"buy1", "buy2", "buy3", "BACK"}) {
        behaviour->uiCamera = camera;
        behaviour->bikeSelectionMenu = garage;
        note = &h.world.createObject("Note", &panel->transform());
        note->setActive(false);
        behaviour->unavailableNote = note;
    }
};

TEST(CoinPackPanelTest, PacksLogAndShowTheNoteButGrantNothing) {
    for (const char* pack : {"buy1", "buy2", "buy3"}) {
        SCOPED_TRACE(pack);
        CoinPackRig r;
        r.h.store.setInt("TotalCoins", 120);
        r.open();
        r.press(r.pixelOf(r.named(pack)));
        r.release(r.pixelOf(r.named(pack)));
        EXPECT_TRUE(r.clickSounding());
        EXPECT_EQ(r.h.log.count("InAppMenu    " + std::string(pack)), 1);
        // Index 3 is the digit that ends the button name: "buy2" gives "Clicked on Buy 2".
        EXPECT_EQ(r.h.log.count(std::string("Clicked on Buy ") + pack[3]), 1);
        EXPECT_EQ(r.balance(), 120);
        EXPECT_TRUE(r.panel->activeSelf());
        EXPECT_TRUE(r.note->activeSelf());
        // The wait is taken from the panel's own noteSeconds plus a tenth of a second, so the
        // check follows the field if its value changes.
        r.h.seconds(r.behaviour->noteSeconds + 0.1);
        EXPECT_FALSE(r.note->activeSelf()) << "the note goes by itself";
        EXPECT_TRUE(r.panel->activeSelf());
    }
}

TEST(CoinPackPanelTest, EmptySpaceIsSilentAndBackReturnsToTheGarage) {
    CoinPackRig r;
    r.open();
    // This has to come before the BACK click: nothing silences the sources in between, so the
    // later sound can be credited to BACK.
    r.click(r.emptyPixel());
    EXPECT_FALSE(r.clickSounding());
    EXPECT_TRUE(r.panel->activeSelf());
    r.clickOn("BACK");
    // The click plays on the sound service's sources, not on the panel, so it can still be heard
    // after the panel has been switched off.
    EXPECT_TRUE(r.clickSounding());
    EXPECT_FALSE(r.panel->activeSelf());
    EXPECT_TRUE(r.garage->activeSelf());
}

struct FreeCoinsRig : PanelRig<freeCoinsADpromotion> {
    // Kept outside the panel and hidden at the start, so its state after BACK is the behaviour's
    // choice and not a side effect of closing the panel.
    engine::GameObject* priceTag = nullptr;
    FreeCoinsRig() : PanelRig("FreeCoins", {"Download", "BACK"}) {
        behaviour->uiCamera = camera;
        behaviour->BIKESelectionMenu = garage;
        priceTag = &h.world.createObject("PriceTag");
        priceTag->setActive(false);
        behaviour->pricetag = priceTag;
    }
};

TEST(FreeCoinsPanelTest, BackShowsThePriceTagOnlyForAPaidBike) {
    // Index 0 is the bike without a price to show, index 3 one with a price; the garage returns
    // for both, and the tag for 3 alone.
    for (const int bike : {0, 3}) {
        SCOPED_TRACE(bike);
        FreeCoinsRig r;
        BIKESelection::BIKEIndex = bike;
        r.open();
        r.clickOn("Download");
        EXPECT_TRUE(r.panel->activeSelf()) << "the download offers nothing";
        EXPECT_TRUE(r.clickSounding());
        r.clickOn("BACK");
        EXPECT_TRUE(r.garage->activeSelf());
        EXPECT_FALSE(r.panel->activeSelf());
        EXPECT_EQ(r.priceTag->activeSelf(), bike != 0);
        EXPECT_EQ(r.h.log.count("FreeCoins    BACK"), 1);
    }
}

}  // namespace
}  // namespace game
