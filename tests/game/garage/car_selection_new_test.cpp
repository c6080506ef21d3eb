/*
 * Drives the garage panel, mostly by calling its button methods directly, and compares what it
 * shows with the rows in the store. A test usually writes rows and coins first, then calls
 * build(), which starts the panel from them, and then presses buttons. The selected bike is the
 * static CarIndex, which the methods read when they are called, so tests may set it between
 * presses; the panel keeps BIKEIndex equal to it. Buying takes two steps, buybtn() to open the
 * dialog and BuyButtonOk() to pay.
 */
#include "game/garage/car_selection_new.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "game/garage/bike_selection.h"
#include "game/garage/garage_rig.h"
#include "game/progress/bike_catalogue.h"
#include "game/progress/bike_configuration.h"

namespace game {
namespace {

using testing::GarageRig;

// Press and release get a frame each, so that the panel sees the key go down once and a later tap
// counts as a new press.
void tapKey(GarageRig& r, engine::Key key) {
    r.h.input.feedKey(key, true);
    r.h.frames(1);
    r.h.input.feedKey(key, false);
    r.h.frames(1);
}

TEST(Garage, FreshInstallWritesTheTablesAndShowsBikeZero) {
    GarageRig r;
    CarSelectionNew& g = r.build();
    EXPECT_EQ(r.h.store.getInt("startup"), 1);
    EXPECT_EQ(r.h.store.getString("BikeSpeed1"), "0.3|0.4|0.5");
    // The label shows the sum of three upgrade prices, here 1000 each.
    EXPECT_EQ(g.cashtoUpdate->text, "3000");
    EXPECT_EQ(r.stats[0].widths(), glm::vec3(0.3f, 0.4f, 0.5f));
    EXPECT_EQ(r.stats[2].bars[0]->transform().localScale().y, 0.2f) << "only the x-scale follows the value";
    EXPECT_EQ(g.CarName->text, "MODEL : Velor-x ");
    EXPECT_EQ(g.CarPrice->text, "PRice  :  FREE ");
    EXPECT_FALSE(g.CarPrice->enabled()) << "set but hidden behind the upgrade controls";
    EXPECT_TRUE(r.on(g.startbutton));
    EXPECT_FALSE(r.on(g.buyButton));
    EXPECT_TRUE(r.on(g.updateButton));
    EXPECT_EQ(r.shownModel(), 0);
    EXPECT_TRUE(r.h.log.contains("Car Selection New"));
    EXPECT_TRUE(r.h.log.contains("Show : TrueCar Index : 0"));
}

// Coming back from a race on bike 3: everything on screen is bike 3's, and the race rides its stats.
TEST(Garage, FirstStartShowsTheSelectedBikeThroughout) {
    for (bool owned : {true, false}) {
        GarageRig r;
        // The tables have to be there before single rows are changed, and the startup row marks
        // them as written, so that the panel does not treat this as a first run.
        BikeConfiguration(r.h.store).Initialization();
        r.h.store.setInt("startup", 1);
        // The three prices add up to the 6000 expected on the label.
        r.h.store.setString("bikeupdateprice3", "2000|1000|3000");
        if (owned) r.h.store.setInt("isBIKE3Purchased", 1);
        // Only this index is set; the check of BIKEIndex at the end shows that the panel copies it
        // across as it starts.
        CarSelectionNew::CarIndex = 3;
        CarSelectionNew& g = r.build();
        EXPECT_EQ(r.shownModel(), 3);
        EXPECT_EQ(g.CarName->text, "MODEL : Zinto-R");
        EXPECT_EQ(g.CarPrice->text, " : 8500$ ");
        EXPECT_EQ(r.stats[1].widths(), glm::vec3(0.6f, 0.7f, 0.8f));
        EXPECT_EQ(g.cashtoUpdate->text, "6000");
        EXPECT_EQ(r.on(g.startbutton), owned);
        EXPECT_EQ(r.on(g.buyButton), !owned);
        EXPECT_EQ(r.on(g.priceTag), !owned);
        EXPECT_EQ(BIKESelection::BIKEIndex, 3);
    }
}

TEST(Garage, BrowsingWrapsAndKeepsBothSelectionsInStep) {
    GarageRig r;
    CarSelectionNew& g = r.build();
    const struct {
        bool next;
        int from, to;
    } cases[] = {{true, 0, 1}, {true, 5, 0}, {false, 0, 5}, {false, 3, 2}};
    for (const auto& c : cases) {
        // BIKEIndex still holds the previous case's bike here, so it can only match if the button
        // writes both.
        CarSelectionNew::CarIndex = c.from;
        // Counted before the press, so that lines from the start or an earlier case don't matter.
        // Next adds one such line and previous adds none.
        const size_t logged = r.h.log.count("BIKEIndex : " + std::to_string(c.to));
        c.next ? g.nextbtn() : g.prevbtn();
        EXPECT_EQ(CarSelectionNew::CarIndex, c.to);
        EXPECT_EQ(BIKESelection::BIKEIndex, c.to);
        EXPECT_EQ(r.shownModel(), c.to);
        EXPECT_EQ(g.CarName->text, kBikeCatalogue[static_cast<size_t>(c.to)].garage.name);
        EXPECT_EQ(r.h.log.count("BIKEIndex : " + std::to_string(c.to)), logged + (c.next ? 1 : 0));
    }
    // Keys browse too.
    CarSelectionNew::CarIndex = 5;
    tapKey(r, engine::Key::Right);
    EXPECT_EQ(CarSelectionNew::CarIndex, 0);
    tapKey(r, engine::Key::Left);
    EXPECT_EQ(CarSelectionNew::CarIndex, 5);
}

TEST(Garage, BikeFiveShowsItsOwnBarsEvenInAnOlderSave) {
    GarageRig r;
    BikeConfiguration config(r.h.store);
    config.Initialization();
    // The stat rows count bikes from 1 and the upgrade rows from 0, so BikeSpeed6 and bikeupdate5
    // belong to the same bike, index 5.
    for (const char* key : {"BikeSpeed6", "BikeBrake6", "BikeHandling6", "bikeupdate5", "bikeupdateprice5"})
        r.h.store.deleteKey(key);  // as a save made before the sixth bike had tables
    r.h.store.setInt("startup", 1);
    CarSelectionNew& g = r.build();
    // One step back from bike 0 wraps to bike 5, whose rows are gone. The panel shows the
    // defaults, and the last check finds the level row in the store again.
    g.prevbtn();
    EXPECT_EQ(CarSelectionNew::CarIndex, 5);
    for (const auto& s : r.stats) EXPECT_EQ(s.widths(), glm::vec3(0.8f, 0.9f, 1.0f));
    EXPECT_EQ(g.cashtoUpdate->text, "3000");
    EXPECT_EQ(r.h.store.getString("bikeupdate5"), "0|0|0");
}

// One purchase attempt: the bike's index, the balance before it, and whether that balance covers
// the price.
struct BuyCase {
    int bike;
    int coins;
    bool confirms;
};

class GarageBuy : public ::testing::TestWithParam<BuyCase> {};

TEST_P(GarageBuy, OpensTheConfirmationOnlyWhenTheBalancePays) {
    const BuyCase c = GetParam();
    GarageRig r;
    r.setCoins(c.coins);
    CarSelectionNew& g = r.build();
    // A marker that is no bike's price: a refused purchase has to leave it alone, and an accepted
    // one has to replace it.
    g.CARcost = 1234;  // the last confirmation's price
    CarSelectionNew::CarIndex = c.bike;
    // Setting the static index does not redraw anything, so the panel is refreshed by hand before
    // the button is pressed.
    g.showCarinfo();
    g.buybtn();
    const int price = kBikeCatalogue[static_cast<size_t>(c.bike)].garage.cost;
    EXPECT_EQ(r.on(g.buyConfirmDialog), c.confirms);
    EXPECT_EQ(r.on(g.insuffCashpanel), !c.confirms);
    EXPECT_EQ(g.CARcost, c.confirms ? price : 1234);
    // The dialog's text follows CARcost in both outcomes, so after a refusal it still reads 1234.
    EXPECT_EQ(g.priceConfrimDialog->text, std::to_string(g.CARcost));
    EXPECT_EQ(r.coins(), c.coins) << "nothing is paid before yes";
    // A refused case ends here, as no dialog is open to say yes to.
    if (!c.confirms) return;
    g.BuyButtonOk();
    EXPECT_EQ(r.coins(), c.coins - price);
    EXPECT_EQ(r.h.store.getInt("isBIKE" + std::to_string(c.bike) + "Purchased"), 1);
    EXPECT_FALSE(r.on(g.buyConfirmDialog));
    EXPECT_TRUE(r.on(g.startbutton));
    EXPECT_TRUE(r.on(g.updateButton));
    EXPECT_FALSE(r.on(g.buyButton));
    EXPECT_EQ(TotalCoins::staticInstance->coinsTxt->text, std::to_string(c.coins - price));
}

// Bike 3 is paid with exactly its price, bikes 2 and 5 are tried one coin short, and bike 5 again
// with exactly enough. A negative balance has to be refused like any other that is too small.
INSTANTIATE_TEST_SUITE_P(Bikes, GarageBuy,
                         ::testing::Values(BuyCase{3, 8500, true}, BuyCase{2, 6999, false},
                                           BuyCase{1, 6000, true}, BuyCase{5, 11999, false},
                                           BuyCase{5, 12000, true}, BuyCase{4, -10, false}));

TEST(Garage, AConfirmationNeverOverspendsOrBuysTwice) {
    GarageRig r;
    // Exactly the price of bike 2, so the dialog opens.
    r.setCoins(7000);
    CarSelectionNew& g = r.build();
    CarSelectionNew::CarIndex = 2;
    g.buybtn();
    // The balance is changed behind the open dialog. BuyButtonOk() has to read it again and not
    // rely on the check that buybtn() made; otherwise 100 coins would buy a bike for 7000.
    r.h.store.setInt("TotalCoins", 100);  // spent elsewhere while the dialog was open
    g.BuyButtonOk();
    EXPECT_EQ(r.coins(), 100);
    EXPECT_EQ(r.h.store.getInt("isBIKE2Purchased"), 0);
    EXPECT_TRUE(r.on(g.insuffCashpanel));
    // Bought once, yes again (or buy on an owned bike) charges nothing more.
    r.setCoins(20000);
    g.buybtn();
    g.BuyButtonOk();
    EXPECT_EQ(r.coins(), 13000);
    // A second yes without a new buybtn() finds the bike already owned, so the balance stays at
    // 20000 - 7000 = 13000.
    g.BuyButtonOk();
    g.buybtn();
    EXPECT_FALSE(r.on(g.buyConfirmDialog));
    g.BuyButtonOk();
    EXPECT_EQ(r.coins(), 13000);
    // No bike 0 purchase: no dialog opens.
    CarSelectionNew::CarIndex = 0;
    // Closes the panel that reports too few coins, so that the last check sees only what buybtn()
    // does for bike 0.
    g.insuffOKbtn();
    g.buybtn();
    EXPECT_FALSE(r.on(g.buyConfirmDialog));
    EXPECT_FALSE(r.on(g.insuffCashpanel));
}

TEST(Garage, UpgradeRaisesAllThreeStatsForTheCombinedPrice) {
    GarageRig r;
    // One coin below the combined price of 3000. The upgrade is all or nothing: no single stat is
    // raised, although the coins would pay for two of them.
    r.setCoins(2999);
    CarSelectionNew& g = r.build();
    g.updatebtn();
    EXPECT_TRUE(r.on(g.dialogInsuffCash));
    EXPECT_EQ(r.h.store.getString("BikeSpeed1"), "0.3|0.4|0.5");
    EXPECT_EQ(r.coins(), 2999);

    r.setCoins(3000);
    g.updatebtn();
    EXPECT_TRUE(r.on(g.dialogBuySuccessful));
    EXPECT_EQ(r.coins(), 0);
    EXPECT_EQ(g.cashtoUpdate->text, "6000");
    // Each value rises by 0.1 but not above the row's third one: 0.3, 0.4, 0.5 becomes 0.4, 0.5,
    // 0.5. The next step costs 2000 for each stat, hence the 6000 on the label.
    EXPECT_EQ(r.stats[0].widths(), glm::vec3(0.4f, 0.5f, 0.5f));
    EXPECT_EQ(r.stats[2].widths(), glm::vec3(0.3f, 0.4f, 0.4f));
    EXPECT_EQ(r.h.store.getString("bikeupdate0"), "1|1|1");

    // Fully upgraded: the success dialog still opens and nothing is charged.
    r.setCoins(6000);
    // The second step brings the speed bars to 0.5, 0.5, 0.5 and uses up the 6000 coins, so the
    // press after it has nothing left to raise.
    g.updatebtn();
    EXPECT_EQ(r.coins(), 0);
    // Closed first, so that finding it open again is the work of the third press.
    g.dismissDialog(*g.dialogBuySuccessful);
    r.setCoins(9000);
    g.updatebtn();
    EXPECT_TRUE(r.on(g.dialogBuySuccessful));
    EXPECT_EQ(r.coins(), 9000);
}

TEST(Garage, StartAndBackLeaveThroughTheStackOrThePanels) {
    GarageRig r;
    CarSelectionNew& g = r.build();
    // With no callbacks set, the panel itself hides and opens the traffic mode panel.
    g.startbtn();
    EXPECT_TRUE(r.on(g.trafficModePanel));
    EXPECT_FALSE(r.panelObject->activeSelf());
    // Coming back keeps the bike and shows its buttons by ownership.
    CarSelectionNew::CarIndex = 4;
    r.panelObject->setActive(true);
    EXPECT_TRUE(r.on(g.buyButton));
    EXPECT_FALSE(r.on(g.startbutton));
    g.backbtn();
    EXPECT_TRUE(r.on(g.MainmenuPanel));
    EXPECT_FALSE(r.panelObject->activeSelf());

    CarSelectionNew::CarIndex = 0;
    r.panelObject->setActive(true);
    int opened = 0, backs = 0;
    // Once these are set, the panel calls them and leaves its own visibility alone, which is why
    // it is still active at the end.
    g.openTrafficMode = [&] { ++opened; };
    g.backToMenu = [&] { ++backs; };
    g.startbtn();
    g.backbtn();
    CarSelectionNew::CarIndex = 4;  // not owned: start goes nowhere
    // This press must not reach the callback, so opened stays at 1 from the press on bike 0.
    g.startbtn();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(r.panelObject->activeSelf()) << "the stack decides what is shown";
}

TEST(Garage, DeveloperKeysOnlyInDeveloperMode) {
    for (bool dev : {false, true}) {
        GarageRig r;
        r.setCoins(10);
        r.build();
        // Set after build(), so the flag has to be read when a key arrives and not when the panel
        // starts.
        devMode = dev;
        tapKey(r, engine::Key::P);
        // The key adds 999999 coins to the 10 already there.
        EXPECT_EQ(r.coins(), dev ? 1000009 : 10);
        tapKey(r, engine::Key::Q);
        // Five rows for each of six bikes, plus startup and TotalCoins, make 32. In developer mode
        // the key empties the whole store.
        EXPECT_EQ(r.h.store.size(), dev ? 0u : 32u);
        if (!dev) continue;
        EXPECT_EQ(TotalCoins::staticInstance->coinsTxt->text, "0");
        // The startup row went with the others, so this press finds a first run again and has to
        // write the tables before it can show a bike.
        r.garage->nextbtn();  // the next browse writes the first-run tables again
        EXPECT_EQ(r.h.store.getInt("startup"), 1);
        EXPECT_EQ(r.h.store.getString("bikeupdateprice2"), "1000|1000|1000");
    }
}

// A damaged save never crashes the garage and never buys what it cannot show.
TEST(Garage, DamagedStoredValuesReadByTheRule) {
    GarageRig r;
    BikeConfiguration(r.h.store).Initialization();
    r.h.store.setInt("startup", 1);
    // One damaged part spoils the row: the good 1000 is not used alone, and the label shows the
    // default sum of 3000.
    r.h.store.setString("bikeupdateprice0", "1000|oops");
    // Stat rows count from 1, so this one is bike 1's, the bike that the later nextbtn() moves to.
    r.h.store.setString("BikeBrake2", "nan|0.5|0.6");
    r.h.store.setString("isBIKE1Purchased", "yes");
    // Each price fits an int but their sum does not. The label has to stop at 2147483647, as a
    // wrapped sum could turn negative and make the upgrade look affordable.
    r.h.store.setString("bikeupdateprice1", "2147483647|2147483647|5");
    r.setCoins(-50);
    CarSelectionNew& g = r.build();
    EXPECT_EQ(g.cashtoUpdate->text, "3000") << "priced as the upgrade steps will price it";
    g.nextbtn();
    EXPECT_TRUE(r.on(g.buyButton)) << "a flag that is not 1 is not owned";
    EXPECT_EQ(r.stats[1].widths(), glm::vec3(0.2f, 0.3f, 0.4f)) << "bike 1's default triple";
    EXPECT_EQ(g.cashtoUpdate->text, "2147483647");
    // A balance of -50 is refused like any other shortage, and the refusal does not write a
    // corrected value back.
    g.buybtn();
    EXPECT_TRUE(r.on(g.insuffCashpanel));
    EXPECT_EQ(r.h.store.getInt("TotalCoins"), -50) << "the row stays as stored";
}

}  // namespace
}  // namespace game
