#pragma once
// The garage panel: browse the bikes (names and prices in progress/bike_catalogue.h), buy the ones not owned
// (with a confirmation), upgrade the owned ones (all three stats for one combined price) and go on towards a
// race. The selected bike is the static CarIndex, which the race reads for the bike's model; every selection
// also sets BIKESelection::BIKEIndex, which the race reads for the stats, so both always name the same bike.
//
// The public methods without arguments are the buttons' actions (also callable by name). Start and back
// leave the panel: when the menu's screen stack sets openTrafficMode / backToMenu they are called, so
// the stack decides what is shown; otherwise the panel toggles trafficModePanel, MainmenuPanel and
// CarSelectionPanel itself.
//
// Keys while the panel is active: Left / Right browse (not while one of its dialogs is open). In
// developer mode only (game::devMode): releasing P adds 999999 coins, releasing Q erases every saved
// entry.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "game/state/run_state.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class BikeSelectionPanel;
class TotalCoins;

class CarSelectionNew : public engine::Behaviour {
public:
    CarSelectionNew();

    std::vector<engine::Ref<engine::GameObject>> CarObjs;   // the showcase's models, in bike order
    inline static int& CarIndex = state::choices.CarIndex;  // the selected bike, kept for the process
    engine::Ref<engine::TextMesh> totalCoins;               // held; the wallet writes it
    engine::Ref<engine::TextMesh> cashtoUpdate;             // the combined price of the next upgrade
    engine::Ref<engine::TextMesh> CarName;
    engine::Ref<engine::TextMesh> CarPrice;  // hidden while the upgrade controls are shown
    engine::Ref<engine::TextMesh> priceConfrimDialog;
    engine::Ref<engine::GameObject> startbutton;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> updateButton;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::GameObject> buyConfirm_OK_BTN;
    engine::Ref<engine::GameObject> buyConfirm_NO_BTN;
    engine::Ref<engine::GameObject> updatePriceTag;
    engine::Ref<engine::GameObject> insuffCashpanel;
    engine::Ref<engine::GameObject> CarSelectionPanel;
    engine::Ref<engine::GameObject> MainmenuPanel;
    engine::Ref<engine::GameObject> SpecsBarsPanel;
    engine::Ref<engine::GameObject> buyConfirmDialog;
    engine::Ref<engine::GameObject> trafficModePanel;
    int CARcost = 0;  // the price of the purchase awaiting confirmation
    engine::Ref<engine::GameObject> dialogInsuffCash;
    engine::Ref<engine::GameObject> dialogBuySuccessful;

    // Set by the menu scene's screen stack; see the header comment.
    std::function<void()> openTrafficMode;
    std::function<void()> backToMenu;

    void nextbtn();
    void prevbtn();
    void buybtn();
    void BuyButtonOk();
    void BuyButtonNO();
    void insuffOKbtn();
    void dismissDialog(engine::GameObject& dialog);
    void updatebtn();
    void startbtn();
    void backbtn();

    // One of the panel's dialogs is open (the browsing keys wait while one is).
    bool dialogOpen() const;
    // Closes the open dialog as its own NO / OK button does; false when none was open.
    bool closeDialog();

    void showCarinfo();
    void ConfigureUpdateBuyButtons(bool show);
    int getUpdatePrice();
    void setUpdatePrice();
    void purchaseCar();
    void setParamsforNewboughtCar();
    void awake() override;

    void onEnable() override;
    void start() override;
    void update() override;

    // Bike 0 always; the others by their purchase flag.
    static bool owned(const engine::KeyValueStore& store, int bike);

private:
    void select(int index);
    void configurePanels();
    void setButtonsByOwnership(bool includePriceTag);
    engine::KeyValueStore& store() const;
    TotalCoins& wallet() const;

    engine::Ref<BikeSelectionPanel> bikeSelectionPanel;
    int confirmFor_ = -1;  // the bike the open confirmation was opened for
};

}  // namespace game
