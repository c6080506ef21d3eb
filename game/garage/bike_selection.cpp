/*
 * Turns pointer input into garage actions by object name: update() passes each press and release
 * to MouseDown() or MouseUp(), castAt() finds the collider under the pointer, and its name is
 * looked up in presses_ or releases_. Presses change only a button's look, while releases browse,
 * buy, upgrade or leave. Whatever changes the selection goes through select() first, because the
 * texts, buttons, bars and prices drawn afterwards all read BIKEIndex. Ownership and upgrade
 * prices are read from the key-value store at each redraw and are not cached here.
 */
#include "game/garage/bike_selection.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/key_value_store.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/hud/sound_controller.h"
#include "game/progress/bike_catalogue.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"
#include "game/shop/buy_pop_up.h"

namespace game {

namespace {

constexpr int kDevCoins = 999999;

void showLook(engine::MeshRenderer& button, const std::shared_ptr<engine::Texture>& look) {
    button.material().mainTexture = look;
}

}  // namespace

std::optional<glm::vec3> BIKESelection::backgroundScaleFor(float aspect) {
    // Comparing whole hundredths avoids testing floats for equality. A 1024 by 768 screen has
    // aspect 1.3333, which becomes 133.33 and then 133, so it gets the first scale; 16:9 becomes
    // 178 and gets none.
    const int hundredths = static_cast<int>(std::nearbyint(aspect * 100.0f));  // halves to even
    if (hundredths == 133) return glm::vec3(11.0f, 8.0f, 8.0f);
    if (hundredths == 150) return glm::vec3(12.0f, 8.0f, 8.0f);
    return std::nullopt;
}

// ---- browsing

void BIKESelection::select(int index) {
    // The index must be a position in BIKEMeshObjs, since it is used below without a range check;
    // callers wrap or reset it first. Hiding every model before showing one means the previously
    // visible model need not be known.
    BIKEIndex = index;
    CarSelectionNew::CarIndex = index;  // the race takes the model from this one
    for (long long i = 0; i < std::ssize(BIKEMeshObjs); ++i) WIRED_AT(BIKEMeshObjs, i).setActive(false);
    WIRED_AT(BIKEMeshObjs, BIKEIndex).setActive(true);
}

void BIKESelection::configurePanels() {
    // Panels are looked up by tag on each call, so a panel that is missing is skipped and the
    // others are still updated.
    for (std::string_view tag : BikeSelectionPanel::kTags)
        if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), tag))
            panel->SetBikeSliderConfig(BIKEIndex);
}

void BIKESelection::showNextBIKE() {
    // Browsing wraps at the end: with six models last is 5, so from 5 the test 6 > 5 selects 0,
    // while from 2 it selects 3. The length of the model list sets the range here, not the
    // catalogue.
    const int last = static_cast<int>(BIKEMeshObjs.size()) - 1;
    select(BIKEIndex + 1 > last ? 0 : BIKEIndex + 1);
    showBIKEINFO();
    engine::Log::line("BIKEIndex : " + std::to_string(BIKEIndex));
    configurePanels();
    setUpdatePrice();  // the prices follow the bike on show, as in the garage panel
}

void BIKESelection::showPreviousBIKE() {
    const int last = static_cast<int>(BIKEMeshObjs.size()) - 1;
    // Wraps the other way: from 0 the test -1 < 0 selects the last model.
    select(BIKEIndex - 1 < 0 ? last : BIKEIndex - 1);
    showBIKEINFO();
    configurePanels();
    setUpdatePrice();
}

void BIKESelection::showBIKEINFO() {
    // The catalogue has its own length, separate from the model list. A model beyond it is still
    // shown, but the texts and buttons keep what they had.
    if (BIKEIndex < 0 || BIKEIndex >= content::kBikeCount) return;
    const BikeListing::Classic& info = kBikeCatalogue[static_cast<size_t>(BIKEIndex)].classic;
    WIRED(headingText).text = std::string(info.heading);
    WIRED(BIKESpeedDisplayText).text = std::string(info.speed);
    WIRED(BIKEPriceDisplayText).text = std::string(info.price);
    // Play and buy exclude each other, and the upgrade buttons follow play: only an owned bike can
    // be ridden or upgraded from this screen.
    const bool own = CarSelectionNew::owned(world().service<engine::KeyValueStore>(), BIKEIndex);
    WIRED(playButton).setActive(own);
    WIRED(buyButton).setActive(!own);
    ConfigureUpdateBuyButtons(own);
}

void BIKESelection::ConfigureUpdateBuyButtons(bool show) {
    for (long long i = 0; i < std::ssize(Buybuttons); ++i) {
        WIRED_AT(Buybuttons, i).setActive(show);
        WIRED(priceTag).setActive(!show);
    }
}

void BIKESelection::setUpdatePrice() {
    if (BIKEIndex < 0 || BIKEIndex >= content::kBikeCount) return;
    std::vector<int> prices =
        stored::counterArray(world().service<engine::KeyValueStore>(), keys::bikeupdateprice(BIKEIndex));
    // An empty result is replaced by three default prices, so the indices 0 to 2 below exist. The
    // texts cash1 to cash3 follow the order of the stored table.
    if (prices.empty()) prices.assign(3, BikeConfiguration::kDefaultPrice);
    WIRED(cash1).text = std::to_string(prices[0]);
    WIRED(cash2).text = std::to_string(prices[1]);
    WIRED(cash3).text = std::to_string(prices[2]);
}

// ---- buying and upgrading

void BIKESelection::purchaseBIKEs() {
    // Bikes outside the purchasable range have no purchase, so the method leaves without opening
    // anything. No coins are taken in this method either: it only chooses which panel replaces the
    // garage.
    if (BIKEIndex < keys::kFirstPurchasableBike || BIKEIndex > keys::kLastPurchasableBike) return;
    const auto& store = world().service<engine::KeyValueStore>();
    if (CarSelectionNew::owned(store, BIKEIndex)) return;  // never offered twice
    const int price = kBikeCatalogue[static_cast<size_t>(BIKEIndex)].classic.cost;
    // The coin-pack panel, like the pop-up, stands instead of the garage: nothing here may change the
    // bike it was opened for; its BACK (or YES and NO) brings the garage back.
    if (stored::balance(store) < price) {
        // The panel is resolved before the garage is switched off, so a missing reference stops
        // the method while the garage is still on screen. The pop-up branch below keeps the same
        // order.
        engine::GameObject& packs = WIRED(InAPPMenu);
        gameObject().setActive(false);
        packs.setActive(true);
        return;
    }
    // The pop-up gets the price through this static, so it is set before the pop-up is activated.
    buyPopUP::BIKECost = price;
    engine::GameObject& popUp = WIRED(buyPopUp);
    gameObject().setActive(false);
    popUp.setActive(true);
}

// Runs one step on the garage's own untagged panel, then has the tagged panel read the store again
// to redraw its bars. The step works on CarSelectionNew::CarIndex and the redraw on BIKEIndex;
// they mean the same bike only because select() writes both.
void BIKESelection::upgrade(void (BikeSelectionPanel::*step)(), std::string_view tag) {
    (WIRED(bikeSelectionPanel).*step)();
    if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), tag))
        panel->SetBikeSliderConfig(BIKEIndex);
    setUpdatePrice();
}

// ---- pointer

BIKESelection::BIKESelection() {
    // Presses, after the click: the pressed look of the button's face.
    auto pressedLook = [this](size_t face) {
        // The face number is captured by value, and the button and texture are looked up when the
        // press happens. The constructor can therefore build these actions before the scene has
        // filled the lists.
        return [this, face] { showLook(WIRED_AT(buttonRenders, face), WIRED_AT(buttonTexture, 1)); };
    };
    presses_.on("buyBIKE", pressedLook(3))
        .on("wwq", pressedLook(4))
        .on("Buy1", pressedLook(4))
        .on("Buy2", pressedLook(5))
        .on("Buy3", pressedLook(6));
    // The keys are the names of scene objects as castAt() returns them, so renaming an object in
    // the scene cuts its button off from its action.
    releases_.on("next", [this] { showNextBIKE(); })
        .on("previous", [this] { showPreviousBIKE(); })
        .on("play",
            [this] {
                WIRED(BgMain).setActive(true);
                WIRED(loadingLevelObj).setActive(true);
                gameObject().setActive(false);
                WIRED(_showcase).setActive(false);
            })
        .on("buyBIKE",
            [this] {
                // Either panel opened here switches this garage off, yet the lambda runs on. The
                // refresh that follows only sets texts and button states from the stored
                // ownership, which opening a panel has not changed.
                purchaseBIKEs();
                showBIKEINFO();
            })
        .on("Buy1",
            [this] {
                engine::Log::line("here");
                // The step and the tag must name the same stat, otherwise one stat is upgraded and
                // the bars of another are redrawn.
                upgrade(&BikeSelectionPanel::UpdateSpeed, kSpeedSliderTag);
            })
        .on("Buy2", [this] { upgrade(&BikeSelectionPanel::UpdateBrake, kBrakeSliderTag); })
        .on("Buy3", [this] { upgrade(&BikeSelectionPanel::UpdateHandling, kHandlingSliderTag); })
        .on("back", [this] { backToMenu(); });
}

void BIKESelection::backToMenu() {
    WIRED(mainmenu).setActive(true);
    WIRED(bikeSelection).setActive(false);
    WIRED(_showcase).setActive(false);
}

std::optional<std::string> BIKESelection::castAt(glm::vec2 position) {
    const engine::Camera& camera = WIRED(uiCamera);
    const engine::Ray ray = camera.screenPointToRay(position);
    auto& physics = engine::require(engine::PhysicsWorld::of(world()), "physics world");
    // The result is kept in the member hit, and a miss empties it, so it describes the latest cast
    // and not the last successful one. Colliders farther than kRayLength along the ray are not
    // found.
    hit = physics.raycast(ray.origin, ray.direction, kRayLength);
    if (!hit) return std::nullopt;
    return hit->collider->gameObject().name();
}

void BIKESelection::MouseDown(glm::vec2 position) {
    // A press on empty space ends here without a sound. Any collider that is hit gives the click
    // sound, whether or not its name has a press action.
    const std::optional<std::string> name = castAt(position);
    if (!name) return;
    engine::require(SoundController::Static, "SoundController.Static").PlayClickSound();
    engine::Log::line("mouse hit on " + *name);
    presses_.run(*name);
}

void BIKESelection::MouseUp(glm::vec2 position) {
    for (long long i = 0; i < std::ssize(buttonRenders); ++i) {
        const std::string& n = WIRED_AT(buttonRenders, i).gameObject().name();
        if (n.find("next") == std::string::npos && n.find("previos") != std::string::npos)
            showLook(WIRED_AT(buttonRenders, i), WIRED_AT(buttonTexture, 0));
    }
    // The ray is cast again at the release point, so the object under the pointer at that moment
    // decides the action: pressing on "next" and releasing over "back" goes back to the menu.
    const std::optional<std::string> name = castAt(position);
    if (!name) return;
    releases_.run(*name);
}

// ---- lifecycle

void BIKESelection::awake() {
    // Two references are left out of this list: bikeSelectionPanel, which start() fills itself,
    // and back, which no method here reads.
    engine::checkWired(*this, {WIRED_FIELD(BgMain),
                               WIRED_FIELD(_showcase),
                               WIRED_FIELD(uiCamera),
                               WIRED_FIELD(buttonRenders),
                               WIRED_FIELD(buttonTexture),
                               WIRED_FIELD(buyButton),
                               WIRED_FIELD(playButton),
                               WIRED_FIELD(buyPopUp),
                               WIRED_FIELD(InAPPMenu),
                               WIRED_FIELD(loadingLevelObj),
                               WIRED_FIELD(Buybuttons),
                               WIRED_FIELD(mainmenu),
                               WIRED_FIELD(bikeSelection),
                               WIRED_FIELD(priceTag),
                               WIRED_FIELD(bg),
                               WIRED_FIELD(menuObj),
                               WIRED_FIELD(BIKEMeshObjs),
                               WIRED_FIELD(BIKESpeedDisplayText),
                               WIRED_FIELD(BIKEPriceDisplayText),
                               WIRED_FIELD(headingText),
                               WIRED_FIELD(cash1),
                               WIRED_FIELD(cash2),
                               WIRED_FIELD(cash3)});
}

void BIKESelection::onEnable() {
    // Refreshes the buttons when the garage comes back, for instance after a purchase in the
    // pop-up. Bike 0 is owned from the beginning, so no purchase can change its buttons.
    if (BIKEIndex == 0) return;
    const bool own = CarSelectionNew::owned(world().service<engine::KeyValueStore>(), BIKEIndex);
    WIRED(playButton).setActive(own);
    WIRED(buyButton).setActive(!own);
    ConfigureUpdateBuyButtons(own);
}

void BIKESelection::start() {
    // This panel is the upgrader that upgrade() calls. The check keeps an existing one, so a
    // second panel is not added.
    if (!bikeSelectionPanel) bikeSelectionPanel = &gameObject().addComponent<BikeSelectionPanel>();
    // The aspect comes from the main camera, not from uiCamera. Without a main camera, or at an
    // unlisted ratio, the background keeps its scale.
    if (engine::Camera* main = engine::Camera::main(world())) {
        if (auto scale = backgroundScaleFor(main->aspect(engine::Camera::screenSize(world()))))
            WIRED(bg).transform().setLocalScale(*scale);
    }
    // Show the selected bike throughout, as the garage panel does.
    if (BIKEIndex < 0 || BIKEIndex >= static_cast<int>(BIKEMeshObjs.size())) BIKEIndex = 0;
    // The selection outlives the scene, so it can be any bike here; one beyond the model list was
    // just reset to 0. Selecting comes first because the three calls after it read the index.
    select(BIKEIndex);
    showBIKEINFO();
    configurePanels();
    setUpdatePrice();
}

void BIKESelection::update() {
    const auto* input = world().findService<engine::Input>();
    if (!input) return;
    // Press and release are tested separately, so a quick tap that reports both in one frame runs
    // both, the press first.
    if (input->pointerDown()) MouseDown(input->pointerPosition());
    if (input->pointerUp()) MouseUp(input->pointerPosition());
    if (input->keyUp(engine::Key::Escape)) {
        WIRED(menuObj).setActive(true);
        gameObject().setActive(false);
        // Leaving at once keeps the developer keys from acting in the frame in which the garage
        // closes.
        return;
    }
    if (!devMode) return;
    // The wallet is required only in developer mode, so a scene without one can still run this
    // screen for players.
    TotalCoins& wallet = engine::require(TotalCoins::staticInstance, "TotalCoins.staticInstance");
    if (input->keyUp(engine::Key::P)) wallet.AddCoins(kDevCoins);
    if (input->keyUp(engine::Key::Q)) wallet.ClearCoins();
}

}  // namespace game
