/*
 * Drives PurchaseItems with simulated pointer presses and checks what ends up in the store, the
 * count label, the magnet marks, the wallet text and the log. Starting balances and counts go into
 * the store before build(), which makes the objects, fills the references and runs the first
 * frame, so the screen opens on those values. A touch is a press frame followed by a release
 * frame: the pressed look appears on the first, while restoring the looks and leaving through the
 * back button happen on the second. The tables concentrate on the edges: exact price, one coin
 * short, caps reached and counts outside their range.
 */
#include "game/shop/purchase_items.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/shop/shop_rig.h"

namespace game {
namespace {

// The shop screen with its three buttons, the label and the four marks, beside a main menu object.
struct ShopScreen : testing::ShopRig {
    engine::GameObject* menu = nullptr;
    // The StoreMenu object, not the saved values; those are in h.store.
    engine::GameObject* store = nullptr;
    engine::GameObject *nitrousBtn = nullptr, *magnetBtn = nullptr, *backBtn = nullptr;
    PurchaseItems* shop = nullptr;
    // Two separate textures, because pressed() tells the looks apart by comparing with the second
    // one.
    PurchaseItems::Textures looks{engine::Texture::solid(glm::vec4(1.0f)),
                                  engine::Texture::solid(glm::vec4(0.5f))};

    // Kept apart from construction so that a test can write to h.store first. The screen stays
    // active, so all references must be set before startScreens() runs the first frame.
    void build() {
        menu = &h.world.createObject("MainMenuScreen");
        menu->setActive(false);
        store = &h.world.createObject("StoreMenu");
        shop = &store->addComponent<PurchaseItems>();
        shop->Cam = camera;
        shop->mainmenu = menu;
        shop->Storemenu = store;
        nitrousBtn = &button("BuyNitrous", &store->transform(), {-3.0f, 0.0f});
        magnetBtn = &button("BuyMagnet", &store->transform(), {0.0f, 0.0f});
        backBtn = &button("BackBtn", &store->transform(), {3.0f, 0.0f});
        shop->BuyNitrousRender = &face(*nitrousBtn);
        shop->BuyMagnetRender = &face(*magnetBtn);
        shop->BackRender = &face(*backBtn);
        // All three buttons share one pair of looks, which lets pressed() serve any of them.
        shop->BuyNitrousTexture = shop->BuyMagnetTexture = shop->BackTexture = looks;
        // The "?" can't be mistaken for a count: a label reading "0" proves that the shop wrote
        // it.
        shop->NitrousCountTxt =
            &h.world.createObject("Count", &store->transform()).addComponent<engine::TextMesh>("?");
        engine::Ref<engine::GameObject>* marks[] = {&shop->MagnetPower1, &shop->MagnetPower2,
                                                    &shop->MagnetPower3, &shop->MagnetPower4};
        // The marks are not hidden here, so a fresh install showing none of them is the shop's own
        // work.
        for (auto* m : marks) *m = &h.world.createObject("Mark", &store->transform());
        startScreens();
    }
    // Creates a material per call, so changing the texture of one button leaves the others as they
    // were.
    engine::MeshRenderer& face(engine::GameObject& g) {
        return g.addComponent<engine::MeshRenderer>(engine::Mesh::quad({1.0f, 1.0f}),
                                                    engine::Material::createUnlit());
    }
    bool pressed(const engine::Ref<engine::MeshRenderer>& r) { return r->material().mainTexture == looks[1]; }
    std::string label() { return shop->NitrousCountTxt->text; }
    // Counts the active marks without checking which ones they are.
    int marksShown() {
        int n = 0;
        for (auto* m : {&shop->MagnetPower1, &shop->MagnetPower2, &shop->MagnetPower3, &shop->MagnetPower4})
            n += (*m)->activeSelf() ? 1 : 0;
        return n;
    }
    // Reads the stored number as it is, without limiting it to the range the label shows: a stored
    // 2147483647 comes back whole while the label says "100".
    int nitrous() { return h.store.getInt("NitrousCount"); }
    int magnet() { return h.store.getInt("MagnetCount"); }
};

TEST(PurchaseItemsTest, FreshInstallShowsNothingBought) {
    ShopScreen r;
    r.build();
    EXPECT_EQ(r.label(), "0");
    EXPECT_EQ(r.marksShown(), 0);
}

// Stored counts as a hand-edited save may hold: read as the nearest end of their range, never a crash,
// and nothing is bought past the caps. Three touches of each button with plenty of coins.
TEST(PurchaseItemsTest, StoredCountsOutsideTheirRangeReadAsTheNearestEnd) {
    struct Case {
        int nitrous, magnet;
        const char* label;
        int marks;
        int nitrousAfter, magnetAfter, balanceAfter;
    };
    // In the first row -5 and -1 both read as 0, so three touches store 3 and 3 and leave 100000 -
    // 600 - 3000 = 96400. In the last, magnets go from 2 to 4 and the third touch meets the cap,
    // so two levels are charged and 97400 remains. The middle row holds the largest int, which
    // could not be raised by one without overflowing.
    const Case cases[] = {
        {-5, -1, "0", 0, 3, 3, 100000 - 3 * 200 - 3 * 1000},
        {2147483647, 9, "100", 4, 2147483647, 9, 100000},  // at the caps: the rows stay, nothing charged
        {37, 2, "37", 2, 40, 4, 100000 - 3 * 200 - 2 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nitrous) + " / " + std::to_string(c.magnet));
        ShopScreen r;
        r.h.store.setInt("NitrousCount", c.nitrous);
        r.h.store.setInt("MagnetCount", c.magnet);
        r.h.store.setInt("TotalCoins", 100000);
        r.build();
        EXPECT_EQ(r.label(), c.label);
        EXPECT_EQ(r.marksShown(), c.marks);
        // The comma makes both clicks the loop body, so nitrous and magnet touches alternate.
        for (int i = 0; i < 3; ++i) r.click(*r.nitrousBtn), r.click(*r.magnetBtn);
        EXPECT_EQ(r.nitrous(), c.nitrousAfter);
        EXPECT_EQ(r.magnet(), c.magnetAfter);
        EXPECT_EQ(r.balance(), c.balanceAfter);
    }
}

TEST(PurchaseItemsTest, NitrousPurchasesByBalanceAndCount) {
    struct Case {
        int balance, count;
        int countAfter, balanceAfter;
        const char* label;  // the label after the touch
    };
    // The third row reaches the cap by a purchase: 99 becomes 100 and 450 - 200 leaves 250. The
    // fourth starts there with coins to spare, so the cap alone refuses it.
    const Case cases[] = {
        {199, 0, 0, 199, "0"},  // short of coins
        {200, 0, 1, 0, "1"},    // exactly the price
        {450, 99, 100, 250, "100"},
        {5000, 100, 100, 5000, "100"},  // at the cap: nothing charged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " coins, " + std::to_string(c.count) + " units");
        ShopScreen r;
        r.h.store.setInt("TotalCoins", c.balance);
        r.h.store.setInt("NitrousCount", c.count);
        r.build();
        r.click(*r.nitrousBtn);
        EXPECT_EQ(r.nitrous(), c.countAfter);
        EXPECT_EQ(r.balance(), c.balanceAfter);
        EXPECT_EQ(r.label(), c.label);
        // The wallet text must agree with the store right after the touch, with no further frames
        // run.
        EXPECT_EQ(r.wallet().coinsTxt->text, std::to_string(c.balanceAfter));
    }
}

TEST(PurchaseItemsTest, FourthMagnetLevelShowsEveryMarkThenChargesNothing) {
    ShopScreen r;
    // Exactly the price of one magnet level, so the purchase takes the balance to 0.
    r.h.store.setInt("TotalCoins", 1000);
    r.h.store.setInt("MagnetCount", 3);
    r.build();
    EXPECT_EQ(r.marksShown(), 3);
    r.click(*r.magnetBtn);
    EXPECT_EQ(r.magnet(), 4);
    EXPECT_EQ(r.marksShown(), 4);
    EXPECT_EQ(r.balance(), 0);
    EXPECT_EQ(r.h.log.count("hit Obj"), 1);
    EXPECT_EQ(r.h.log.count("Magnet activated"), 1);

    // Refilled so that the second touch is refused by the cap and not by a lack of coins. The log
    // counts run on from the first touch: "hit Obj" rises to 2, the activation line stays at 1.
    r.h.store.setInt("TotalCoins", 5000);
    r.click(*r.magnetBtn);
    EXPECT_EQ(r.magnet(), 4);
    EXPECT_EQ(r.balance(), 5000);
    EXPECT_EQ(r.h.log.count("hit Obj"), 2);
    EXPECT_EQ(r.h.log.count("Magnet activated"), 1) << "only a purchase that happens says so";
}

TEST(PurchaseItemsTest, PressedLookLastsUntilTheNextReleaseAnywhereAndBackLeavesOnRelease) {
    ShopScreen r;
    r.build();
    r.press(r.pixelOf(*r.backBtn));
    EXPECT_TRUE(r.pressed(r.shop->BackRender));
    EXPECT_FALSE(r.clickSounding()) << "the back button has no click";
    EXPECT_TRUE(r.store->activeSelf());
    r.h.frames(5);
    EXPECT_TRUE(r.pressed(r.shop->BackRender)) << "held while the button is down";

    r.release(r.emptyPixel());
    EXPECT_FALSE(r.pressed(r.shop->BackRender));
    EXPECT_TRUE(r.store->activeSelf()) << "a release elsewhere only restores the looks";

    // No coins were stored in this test, so the click sound and pressed look answer the press
    // itself and do not depend on a purchase.
    r.press(r.pixelOf(*r.nitrousBtn));
    EXPECT_TRUE(r.pressed(r.shop->BuyNitrousRender));
    EXPECT_TRUE(r.clickSounding());
    // The press began on nitrous, yet releasing over the back button leaves the shop: the object
    // under the release decides.
    r.release(r.pixelOf(*r.backBtn));
    EXPECT_FALSE(r.pressed(r.shop->BuyNitrousRender));
    EXPECT_FALSE(r.store->activeSelf());
    EXPECT_TRUE(r.menu->activeSelf());
    EXPECT_EQ(r.shop->hitObjName, "BackBtn");
}

TEST(PurchaseItemsTest, NegativePriceBuysNothing) {
    ShopScreen r;
    r.h.store.setInt("TotalCoins", 10);
    r.build();
    // Taking -500 from 10 would raise the balance to 510, so the price has to be refused before
    // any subtraction.
    r.shop->NitrousCost = -500;
    r.click(*r.nitrousBtn);
    EXPECT_EQ(r.balance(), 10);
    EXPECT_EQ(r.nitrous(), 0);
}

}  // namespace
}  // namespace game
