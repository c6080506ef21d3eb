/*
 * Builds the garage in two stages, so a test can set its starting state in between. Constructing
 * the rig clears the statics and puts a wallet label in the world; the test then sets coins or
 * other stored values and calls build(), which creates the panel, wires its references and runs
 * one frame. After that the test drives the returned component and checks it through the stat
 * bars, the store and the models' active flags. The world and its store in h are shared by all of
 * these steps.
 */
#pragma once
// A headless world with a bare garage panel: six bike models, the three tagged stat panels with their
// bars, every button, text and dialog the panel drives (plain objects), and a started wallet. Statics
// the garages touch are reset on both ends.
#include <array>
#include <string>

#include "engine/render/text_mesh.h"
#include "game/garage/bike_selection.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/progress/total_coins.h"
#include "game/shop/buy_pop_up.h"
#include "game/state/run_state.h"
#include "game/ui/wallet_label.h"
#include "support/headless_world.h"

namespace game::testing {

inline void resetGarageStatics() {
    resetProcessState();
}

struct StatPanel {
    BikeSelectionPanel* panel;
    engine::GameObject* bars[3];  // green, yellow, red
    // The x scales come back in the order green, yellow, red, so a test can compare all three bars
    // of one stat at once.
    glm::vec3 widths() const {
        return {bars[0]->transform().localScale().x, bars[1]->transform().localScale().x,
                bars[2]->transform().localScale().x};
    }
};

class GarageRig {
public:
    testsupport::HeadlessWorld h;
    // This and garage stay null until build() runs, so shownModel() must not be called before it.
    engine::GameObject* panelObject = nullptr;
    CarSelectionNew* garage = nullptr;
    std::array<StatPanel, 3> stats{};  // speed, brake, handling

    GarageRig() {
        // Statics left by an earlier test are cleared before the first object is made in this
        // world.
        resetGarageStatics();
        buildWalletLabel(h.world, nullptr, glm::vec3(0.0f, 50.0f, 0.0f));
    }
    // The body runs before h is destroyed, so the statics are reset while the world still exists.
    ~GarageRig() { resetGarageStatics(); }

    // Builds the panel (active) and starts it: call after setting up the store and the statics.
    CarSelectionNew& build() {
        engine::World& w = h.world;
        panelObject = &w.createObject("CarSelectionPanel");
        garage = &panelObject->addComponent<CarSelectionNew>();
        // Parents each part under the panel. The menu, traffic and dialog objects below are
        // created without a parent instead.
        auto child = [&](const std::string& name) -> engine::GameObject& {
            return w.createObject(name, &panelObject->transform());
        };
        auto text = [&](const std::string& name) { return &child(name).addComponent<engine::TextMesh>(); };
        for (int i = 0; i < 6; ++i) garage->CarObjs.push_back(&child("Bike" + std::to_string(i)));
        garage->totalCoins = text("totalCoins");
        garage->cashtoUpdate = text("cashtoUpdate");
        garage->CarName = text("CarName");
        garage->CarPrice = text("CarPrice");
        garage->priceConfrimDialog = text("priceConfrimDialog");
        garage->startbutton = &child("start");
        garage->buyButton = &child("buy");
        garage->updateButton = &child("update");
        garage->priceTag = &child("priceTag");
        garage->updatePriceTag = &child("updatePriceTag");
        garage->CarSelectionPanel = panelObject;
        garage->MainmenuPanel = &w.createObject("MainMenuPanel");
        garage->trafficModePanel = &w.createObject("TrafficModePanel");
        // The list holds the addresses of the four reference fields, so one loop body can create
        // and assign each dialog. All four objects share the name Dialog: tell them apart by the
        // garage's fields, not by a name lookup.
        for (auto* dialog : {&garage->insuffCashpanel, &garage->buyConfirmDialog, &garage->dialogInsuffCash,
                             &garage->dialogBuySuccessful}) {
            engine::GameObject& d = w.createObject("Dialog");
            d.setActive(false);
            *dialog = &d;
        }
        garage->MainmenuPanel->setActive(false);
        garage->trafficModePanel->setActive(false);
        // The order must match that of stats, because s indexes both: s = 1 is the brake in each.
        const char* tags[] = {"SpeedSlider", "BrakeSlider", "HandlingSlider"};
        for (int s = 0; s < 3; ++s) {
            engine::GameObject& display = child(std::string(tags[s]) + "Display");
            display.setTag(tags[s]);
            stats[s].panel = &display.addComponent<BikeSelectionPanel>();
            // Addresses of the panel's fields in the same order as bars, so index b fills both
            // with the same object.
            engine::Ref<engine::GameObject>* fields[] = {&stats[s].panel->green, &stats[s].panel->yellow,
                                                         &stats[s].panel->red};
            for (int b = 0; b < 3; ++b) {
                stats[s].bars[b] = &w.createObject("Bar", &display.transform());
                stats[s].bars[b]->transform().setLocalScale({0.5f, 0.2f, 1.0f});
                *fields[b] = stats[s].bars[b];
            }
        }
        // The frame has to come after the wiring, or the components would run it with references
        // still unset.
        h.frames(1);
        return *garage;
    }

    int coins() const { return h.store.getInt("TotalCoins"); }
    void setCoins(int c) { h.store.setInt("TotalCoins", c); }
    bool on(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
    // Starts at -1, which is also the answer when no model is active. With models 1 and 4 active,
    // shown becomes 1, then -2, and a third active model leaves it at -2.
    int shownModel() const {
        int shown = -1;
        for (int i = 0; i < 6; ++i)
            if (garage->CarObjs[static_cast<size_t>(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;  // -2: more than one
    }
};

}  // namespace game::testing
