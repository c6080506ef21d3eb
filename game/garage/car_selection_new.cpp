/*
 * Runs the panel-based garage: named button calls and the arrow keys browse, buy, upgrade, start
 * and go back. select() is the one step that changes the shown model, and the info, bars and price
 * drawn after it read CarIndex. Buying takes two calls: purchaseCar() opens the confirmation and
 * records the bike and its price, and BuyButtonOk() checks both again before it writes ownership
 * and takes the coins. Balance, ownership and upgrade prices are read from the store each time, so
 * a redraw shows what is saved.
 */
#include "game/garage/car_selection_new.h"

#include <iterator>
#include <limits>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/ads_controller.h"
#include "game/garage/bike_selection.h"
#include "game/garage/bike_selection_panel.h"
#include "game/progress/bike_catalogue.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"

namespace game {

namespace {

constexpr int kDevCoins = 999999;

bool isActive(const engine::Ref<engine::GameObject>& object) {
    // An unset reference counts as closed, so the dialog checks also work where a dialog is not
    // wired.
    return object && object->activeSelf();
}

}  // namespace

bool CarSelectionNew::owned(const engine::KeyValueStore& store, int bike) {
    // Bike 0 is owned without a saved entry. Other numbers outside the purchasable range, negative
    // ones included, are not owned and the store is not asked; inside it, only a saved 1 counts,
    // which is what BuyButtonOk() writes.
    if (bike == 0) return true;
    if (bike < keys::kFirstPurchasableBike || bike > keys::kLastPurchasableBike) return false;
    return stored::counter(store, keys::isBIKEPurchased(bike)) == 1;
}

CarSelectionNew::CarSelectionNew() {
    // The handlers are bound to fixed strings, so renaming a method does not rename its call;
    // whoever uses the string depends on it staying the same.
    registerCall("nextbtn", [this] { nextbtn(); });
    registerCall("prevbtn", [this] { prevbtn(); });
    registerCall("buybtn", [this] { buybtn(); });
    registerCall("BuyButtonOk", [this] { BuyButtonOk(); });
    registerCall("BuyButtonNO", [this] { BuyButtonNO(); });
    registerCall("insuffOKbtn", [this] { insuffOKbtn(); });
    registerCall("updatebtn", [this] { updatebtn(); });
    registerCall("startbtn", [this] { startbtn(); });
    registerCall("backbtn", [this] { backbtn(); });
}

engine::KeyValueStore& CarSelectionNew::store() const {
    return world().service<engine::KeyValueStore>();
}

TotalCoins& CarSelectionNew::wallet() const {
    // Needed only to change the balance. Price checks read it through stored::balance(), so
    // browsing works without a wallet in the scene.
    return engine::require(TotalCoins::staticInstance, "TotalCoins.staticInstance");
}

// ---- browsing

void CarSelectionNew::select(int index) {
    // The index must be valid for CarObjs. Both statics are written together, because upgrades use
    // CarIndex while the classic garage draws from BIKEIndex.
    CarIndex = index;
    BIKESelection::BIKEIndex = index;  // the race takes the stats from this one
    for (long long i = 0; i < std::ssize(CarObjs); ++i) WIRED_AT(CarObjs, i).setActive(false);
    WIRED_AT(CarObjs, CarIndex).setActive(true);
}

void CarSelectionNew::configurePanels() {
    for (std::string_view tag : BikeSelectionPanel::kTags)
        if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), tag))
            panel->SetBikeSliderConfig(CarIndex);
}

void CarSelectionNew::nextbtn() {
    const int last = static_cast<int>(CarObjs.size()) - 1;
    // Wraps to the first bike after the last: with six models, 5 + 1 > 5 selects 0. The calls
    // after this one read the new CarIndex, so they must stay below it.
    select(CarIndex + 1 > last ? 0 : CarIndex + 1);
    showCarinfo();
    engine::Log::line("BIKEIndex : " + std::to_string(CarIndex));
    configurePanels();
    setUpdatePrice();
}

void CarSelectionNew::prevbtn() {
    const int last = static_cast<int>(CarObjs.size()) - 1;
    select(CarIndex - 1 < 0 ? last : CarIndex - 1);
    showCarinfo();
    configurePanels();
    setUpdatePrice();
}

// ---- info display

void CarSelectionNew::showCarinfo() {
    // A model beyond the catalogue keeps the texts and buttons of the bike shown before it.
    if (CarIndex < 0 || CarIndex >= content::kBikeCount) return;
    const BikeListing::Garage& info = kBikeCatalogue[static_cast<size_t>(CarIndex)].garage;
    WIRED(CarName).text = std::string(info.name);
    WIRED(CarPrice).text = std::string(info.price);
    setButtonsByOwnership(true);
}

void CarSelectionNew::setButtonsByOwnership(bool includePriceTag) {
    const bool own = owned(store(), CarIndex);
    // The flag lets setParamsforNewboughtCar() refresh the buttons while leaving the price tag as
    // it stands.
    if (includePriceTag) WIRED(priceTag).setActive(!own);
    WIRED(startbutton).setActive(own);
    WIRED(buyButton).setActive(!own);
    ConfigureUpdateBuyButtons(own);
}

void CarSelectionNew::ConfigureUpdateBuyButtons(bool show) {
    engine::Log::line(std::string("Show : ") + (show ? "True" : "False") +
                      "Car Index : " + std::to_string(CarIndex));
    // The upgrade price and button take the place of the purchase price. CarPrice is disabled as a
    // component, so its text can still be set while it is not drawn.
    WIRED(updatePriceTag).setActive(show);
    WIRED(updateButton).setActive(show);
    WIRED(CarPrice).setEnabled(!show);
}

int CarSelectionNew::getUpdatePrice() {
    if (CarIndex < 0 || CarIndex >= content::kBikeCount) return 0;
    std::vector<int> prices = stored::counterArray(store(), keys::bikeupdateprice(CarIndex));
    // An unreadable table is priced as the upgrade steps will price it: from the first-run values.
    if (prices.empty()) prices.assign(3, BikeConfiguration::kDefaultPrice);
    // Summed in 64 bits and capped, so large stored prices cannot wrap to a negative total: three
    // prices of 2,000,000,000 add up to 6,000,000,000 and return 2,147,483,647. Three prices of
    // 500 simply return 1500.
    long long sum = 0;
    for (int p : prices) sum += p;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

void CarSelectionNew::setUpdatePrice() {
    WIRED(cashtoUpdate).text = std::to_string(getUpdatePrice());
}

void CarSelectionNew::setParamsforNewboughtCar() {
    // Bike 0 cannot be bought, so its buttons have nothing to catch up with.
    if (CarIndex == 0) return;
    setButtonsByOwnership(false);
}

// ---- buying

void CarSelectionNew::purchaseCar() {
    const bool forSale = CarIndex >= keys::kFirstPurchasableBike && CarIndex <= keys::kLastPurchasableBike;
    // An owned bike is never offered again (its buy button is hidden; this guards other callers).
    if (forSale && !owned(store(), CarIndex)) {
        const int price = kBikeCatalogue[static_cast<size_t>(CarIndex)].garage.cost;
        // A balance equal to the price is enough: with 3000 coins and a price of 3000 the test is
        // false and the confirmation opens.
        if (stored::balance(store()) < price) {
            WIRED(insuffCashpanel).setActive(true);
        } else {
            // The price and the bike are recorded together, so BuyButtonOk() charges what was
            // quoted and can tell whether the selection has moved since.
            CARcost = price;
            confirmFor_ = CarIndex;
            WIRED(buyConfirmDialog).setActive(true);
        }
    }
    WIRED(priceConfrimDialog).text = std::to_string(CARcost);
}

void CarSelectionNew::buybtn() {
    // Nothing has been bought when this returns; the refresh after it shows the bike as still for
    // sale.
    purchaseCar();
    showCarinfo();
}

void CarSelectionNew::BuyButtonOk() {
    // The pending bike is taken and cleared before anything else, so a second OK finds -1, which
    // fails the range test, and does not charge twice.
    const int bike = confirmFor_;
    confirmFor_ = -1;
    // Only the bike the confirmation was opened for, once, and only while the balance still pays for it
    // (the wallet's developer key can erase the balance behind an open dialog).
    const bool valid = bike == CarIndex && bike >= keys::kFirstPurchasableBike &&
                       bike <= keys::kLastPurchasableBike && !owned(store(), bike);
    if (valid && stored::balance(store()) >= CARcost) {
        keys::set(store(), keys::isBIKEPurchased(bike), 1);
        wallet().deductCoins(CARcost);
    } else if (valid) {
        // Reached when the bike is still for sale but the balance has dropped below the recorded
        // price. The confirmation closes in every case, which leaves this panel alone on screen.
        WIRED(insuffCashpanel).setActive(true);
    }
    WIRED(buyConfirmDialog).setActive(false);
    showCarinfo();
    setUpdatePrice();
}

void CarSelectionNew::BuyButtonNO() {
    // Forgetting the bike makes a later OK without a new confirmation do nothing.
    confirmFor_ = -1;
    WIRED(buyConfirmDialog).setActive(false);
}

void CarSelectionNew::insuffOKbtn() {
    WIRED(insuffCashpanel).setActive(false);
}

void CarSelectionNew::dismissDialog(engine::GameObject& dialog) {
    dialog.setActive(false);
}

// ---- upgrading

void CarSelectionNew::updatebtn() {
    if (!owned(store(), CarIndex)) return;  // its button is hidden: nobody upgrades a bike not owned
    // One press upgrades all three stats, so the balance must cover the sum before the first step
    // runs. With prices 100, 200 and 300 and a balance of 500, the dialog opens and no stat
    // changes.
    if (stored::balance(store()) < getUpdatePrice()) {
        WIRED(dialogInsuffCash).setActive(true);
        return;
    }
    BikeSelectionPanel& upgrader = WIRED(bikeSelectionPanel);
    // Each step is paired with the tag of the panel that displays it, so the bars redrawn are
    // those of the stat just upgraded.
    const struct {
        void (BikeSelectionPanel::*step)();
        std::string_view tag;
    } stats[] = {{&BikeSelectionPanel::UpdateSpeed, kSpeedSliderTag},
                 {&BikeSelectionPanel::UpdateBrake, kBrakeSliderTag},
                 {&BikeSelectionPanel::UpdateHandling, kHandlingSliderTag}};
    for (const auto& s : stats) {
        (upgrader.*s.step)();
        if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), s.tag))
            panel->SetBikeSliderConfig(CarIndex);
        // The price table is read again after each step, so the sum on screen follows whatever
        // that step saved.
        setUpdatePrice();
    }
    WIRED(dialogBuySuccessful).setActive(true);
}

// ---- leaving

void CarSelectionNew::startbtn() {
    // Its button is hidden for a bike not owned; a key bound to it must not ride one either.
    if (!owned(store(), CarIndex)) return;
    // Ads are optional: without a controller the start goes on with only a log line.
    if (AdsController* ads = AdsController::find(world())) {
        ads->ShowAdmobBannerBottomRight();
        ads->ShowOrbixAd();
    } else {
        engine::Log::line("No ads facade in this scene: no banner");
    }
    // A callback, when set, replaces the panel switch below completely, so it has to open the next
    // screen and hide this one itself. backbtn() treats backToMenu the same way.
    if (openTrafficMode) {
        openTrafficMode();
        return;
    }
    WIRED(trafficModePanel).setActive(true);
    WIRED(CarSelectionPanel).setActive(false);
}

void CarSelectionNew::backbtn() {
    if (backToMenu) {
        backToMenu();
        return;
    }
    WIRED(CarSelectionPanel).setActive(false);
    WIRED(MainmenuPanel).setActive(true);
}

// ---- lifecycle

bool CarSelectionNew::dialogOpen() const {
    // update() asks this before it handles the arrow keys, so they cannot change the bike behind
    // an open confirmation.
    return isActive(insuffCashpanel) || isActive(buyConfirmDialog) || isActive(dialogInsuffCash) ||
           isActive(dialogBuySuccessful);
}

bool CarSelectionNew::closeDialog() {
    // The confirmation closes through BuyButtonNO() so that the pending bike is forgotten too;
    // hiding the object alone would leave it recorded. One call closes one dialog at most, and the
    // result tells the caller whether there was one.
    if (isActive(buyConfirmDialog)) {
        BuyButtonNO();
        return true;
    }
    for (engine::Ref<engine::GameObject>* dialog :
         {&insuffCashpanel, &dialogInsuffCash, &dialogBuySuccessful})
        if (isActive(*dialog)) {
            (*dialog)->setActive(false);
            return true;
        }
    return false;
}

void CarSelectionNew::awake() {
    engine::checkWired(
        *this, {WIRED_FIELD(CarObjs), WIRED_FIELD(CarName), WIRED_FIELD(CarPrice), WIRED_FIELD(cashtoUpdate),
                WIRED_FIELD(priceConfrimDialog), WIRED_FIELD(priceTag), WIRED_FIELD(startbutton),
                WIRED_FIELD(buyButton), WIRED_FIELD(updatePriceTag), WIRED_FIELD(updateButton),
                WIRED_FIELD(insuffCashpanel), WIRED_FIELD(buyConfirmDialog), WIRED_FIELD(dialogInsuffCash),
                WIRED_FIELD(dialogBuySuccessful), WIRED_FIELD(CarSelectionPanel), WIRED_FIELD(MainmenuPanel),
                WIRED_FIELD(trafficModePanel)});
}

void CarSelectionNew::onEnable() {
    setParamsforNewboughtCar();
}

void CarSelectionNew::start() {
    // First, so that upgrades work even when a missing scene reference stops the rest of this start.
    if (!bikeSelectionPanel) bikeSelectionPanel = &gameObject().addComponent<BikeSelectionPanel>();
    // Show the selected bike throughout (model, texts, buttons, bars, price): after a race it need not
    // be bike 0.
    if (CarIndex < 0 || CarIndex >= static_cast<int>(CarObjs.size())) CarIndex = 0;
    // CarIndex survives from earlier scenes, so the whole display is rebuilt for it. Selecting
    // comes first, because the model, texts, bars and price must all belong to the same bike.
    select(CarIndex);
    showCarinfo();
    configurePanels();
    setUpdatePrice();
    engine::Log::line("Car Selection New");
}

void CarSelectionNew::update() {
    const auto* input = world().findService<engine::Input>();
    if (!input) return;
    if (!dialogOpen()) {
        if (input->keyDown(engine::Key::Right)) nextbtn();
        if (input->keyDown(engine::Key::Left)) prevbtn();
    }
    if (!devMode) return;
    if (input->keyUp(engine::Key::P)) wallet().AddCoins(kDevCoins);
    if (input->keyUp(engine::Key::Q)) {
        // Clearing the store also removes ownership, upgrades and the startup flag, so the next
        // panel to be configured writes the first-run tables again.
        wallet().ClearCoins();
        store().deleteAll();
    }
}

}  // namespace game
