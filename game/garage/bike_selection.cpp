#include "game/garage/bike_selection.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/key_value_store.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/hud/sound_controller.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"
#include "game/shop/buy_pop_up.h"

namespace game {

namespace {

constexpr int kDevCoins = 999999;

void setActive(const engine::Ref<engine::GameObject>& object, bool on, const char* what) {
    engine::require(object, what).setActive(on);
}

void showLook(const std::vector<engine::Ref<engine::MeshRenderer>>& renders, size_t slot,
              const std::vector<std::shared_ptr<engine::Texture>>& textures, size_t look) {
    engine::MeshRenderer& r = engine::require(
        engine::requireAt(renders, static_cast<long long>(slot), "buttonRenders"), "buttonRenders");
    r.material().mainTexture = engine::requireAt(textures, static_cast<long long>(look), "buttonTexture");
}

}  // namespace

const BIKESelection::BikeInfo& BIKESelection::bikeInfo(int bike) {
    static const std::array<BikeInfo, kBikeCount> info{{
        {"MODEL : Velor-x ", "Top speed : 120 kmh", "PRice  :  FREE ", 0},
        {"MODEL : Quenta-D", "Top speed : 130 kmh", "3000 ", 3000},
        {"MODEL : Grando Tusk-x ", "Top speed : 130 kmh", "4500 ", 4500},
        {"MODEL : Zinto-R", "Top speed : 140 kmh", "5000 ", 5000},
        {"MODEL : Kavik Lynx", "Top speed : 160 kmh", "5500 ", 5500},
        {"MODEL : Torvan Ridge", "Top speed : 180 kmh", "6500 ", 6500},
    }};
    return engine::requireAt(info, bike, "bike info");
}

std::optional<glm::vec3> BIKESelection::backgroundScaleFor(float aspect) {
    const int hundredths = static_cast<int>(std::nearbyint(aspect * 100.0f));  // halves to even
    if (hundredths == 133) return glm::vec3(11.0f, 8.0f, 8.0f);
    if (hundredths == 150) return glm::vec3(12.0f, 8.0f, 8.0f);
    return std::nullopt;
}

// ---- browsing

void BIKESelection::select(int index) {
    BIKEIndex = index;
    CarSelectionNew::CarIndex = index;  // the race takes the model from this one
    for (const auto& model : BIKEMeshObjs) setActive(model, false, "BIKEMeshObjs");
    setActive(engine::requireAt(BIKEMeshObjs, BIKEIndex, "BIKEMeshObjs"), true, "BIKEMeshObjs");
}

void BIKESelection::configurePanels() {
    for (std::string_view tag : BikeSelectionPanel::kTags)
        if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), tag))
            panel->SetBikeSliderConfig(BIKEIndex);
}

void BIKESelection::showNextBIKE() {
    const int last = static_cast<int>(BIKEMeshObjs.size()) - 1;
    select(BIKEIndex + 1 > last ? 0 : BIKEIndex + 1);
    showBIKEINFO();
    engine::Log::line("BIKEIndex : " + std::to_string(BIKEIndex));
    configurePanels();
    setUpdatePrice();  // the prices follow the bike on show, as in the garage panel
}

void BIKESelection::showPreviousBIKE() {
    const int last = static_cast<int>(BIKEMeshObjs.size()) - 1;
    select(BIKEIndex - 1 < 0 ? last : BIKEIndex - 1);
    showBIKEINFO();
    configurePanels();
    setUpdatePrice();
}

void BIKESelection::showBIKEINFO() {
    if (BIKEIndex < 0 || BIKEIndex >= kBikeCount) return;
    const BikeInfo& info = bikeInfo(BIKEIndex);
    engine::require(headingText, "headingText").text = std::string(info.heading);
    engine::require(BIKESpeedDisplayText, "BIKESpeedDisplayText").text = std::string(info.speed);
    engine::require(BIKEPriceDisplayText, "BIKEPriceDisplayText").text = std::string(info.price);
    const bool own = CarSelectionNew::owned(world().service<engine::KeyValueStore>(), BIKEIndex);
    setActive(playButton, own, "playButton");
    setActive(buyButton, !own, "buyButton");
    ConfigureUpdateBuyButtons(own);
}

void BIKESelection::ConfigureUpdateBuyButtons(bool show) {
    for (const auto& button : Buybuttons) {
        setActive(button, show, "Buybuttons");
        setActive(priceTag, !show, "priceTag");
    }
}

void BIKESelection::setUpdatePrice() {
    if (BIKEIndex < 0 || BIKEIndex >= keys::kStatBikeCount) return;
    std::vector<int> prices =
        stored::counterArray(world().service<engine::KeyValueStore>(), keys::bikeupdateprice(BIKEIndex));
    if (prices.empty()) prices.assign(3, BikeConfiguration::kDefaultPrice);
    engine::require(cash1, "cash1").text = std::to_string(prices[0]);
    engine::require(cash2, "cash2").text = std::to_string(prices[1]);
    engine::require(cash3, "cash3").text = std::to_string(prices[2]);
}

// ---- buying and upgrading

void BIKESelection::purchaseBIKEs() {
    if (BIKEIndex < keys::kFirstPurchasableBike || BIKEIndex > keys::kLastPurchasableBike) return;
    const auto& store = world().service<engine::KeyValueStore>();
    if (CarSelectionNew::owned(store, BIKEIndex)) return;  // never offered twice
    const int price = bikeInfo(BIKEIndex).cost;
    if (stored::balance(store) < price) {
        setActive(InAPPMenu, true, "InAPPMenu");
        return;
    }
    buyPopUP::BIKECost = price;
    setActive(buyPopUp, true, "buyPopUp");
}

void BIKESelection::upgrade(void (BikeSelectionPanel::*step)(), std::string_view tag) {
    (engine::require(bikeSelectionPanel, "bikeSelectionPanel").*step)();
    if (BikeSelectionPanel* panel = BikeSelectionPanel::find(world(), tag))
        panel->SetBikeSliderConfig(BIKEIndex);
    setUpdatePrice();
}

// ---- pointer

BIKESelection::BIKESelection() {
    // Presses, after the click: the pressed look of the button's face.
    auto pressedLook = [this](size_t face) {
        return [this, face] { showLook(buttonRenders, face, buttonTexture, 1); };
    };
    presses_.on("buyBIKE", pressedLook(3))
        .on("wwq", pressedLook(4))
        .on("Buy1", pressedLook(4))
        .on("Buy2", pressedLook(5))
        .on("Buy3", pressedLook(6));
    releases_.on("next", [this] { showNextBIKE(); })
        .on("previous", [this] { showPreviousBIKE(); })
        .on("play",
            [this] {
                setActive(BgMain, true, "BgMain");
                setActive(loadingLevelObj, true, "loadingLevelObj");
                gameObject().setActive(false);
                setActive(_showcase, false, "_showcase");
            })
        .on("buyBIKE",
            [this] {
                purchaseBIKEs();
                showBIKEINFO();
            })
        .on("Buy1",
            [this] {
                engine::Log::line("here");
                upgrade(&BikeSelectionPanel::UpdateSpeed, kSpeedSliderTag);
            })
        .on("Buy2", [this] { upgrade(&BikeSelectionPanel::UpdateBrake, kBrakeSliderTag); })
        .on("Buy3", [this] { upgrade(&BikeSelectionPanel::UpdateHandling, kHandlingSliderTag); })
        .on("back", [this] { backToMenu(); });
}

void BIKESelection::backToMenu() {
    setActive(mainmenu, true, "mainmenu");
    setActive(bikeSelection, false, "bikeSelection");
    setActive(_showcase, false, "_showcase");
}

std::optional<std::string> BIKESelection::castAt(glm::vec2 position) {
    const engine::Camera& camera = engine::require(uiCamera, "uiCamera");
    const engine::Ray ray = camera.screenPointToRay(position);
    auto& physics = engine::require(engine::PhysicsWorld::of(world()), "physics world");
    hit = physics.raycast(ray.origin, ray.direction, kRayLength);
    if (!hit) return std::nullopt;
    return hit->collider->gameObject().name();
}

void BIKESelection::MouseDown(glm::vec2 position) {
    const std::optional<std::string> name = castAt(position);
    if (!name) return;
    engine::require(SoundController::Static, "SoundController.Static").PlayClickSound();
    engine::Log::line("mouse hit on " + *name);
    presses_.run(*name);
}

void BIKESelection::MouseUp(glm::vec2 position) {
    for (size_t i = 0; i < buttonRenders.size(); ++i) {
        const std::string& n = engine::require(buttonRenders[i], "buttonRenders").gameObject().name();
        if (n.find("next") == std::string::npos && n.find("previos") != std::string::npos)
            showLook(buttonRenders, i, buttonTexture, 0);
    }
    const std::optional<std::string> name = castAt(position);
    if (!name) return;
    releases_.run(*name);
}

// ---- lifecycle

void BIKESelection::onEnable() {
    if (BIKEIndex == 0) return;
    const bool own = CarSelectionNew::owned(world().service<engine::KeyValueStore>(), BIKEIndex);
    setActive(playButton, own, "playButton");
    setActive(buyButton, !own, "buyButton");
    ConfigureUpdateBuyButtons(own);
}

void BIKESelection::start() {
    if (!bikeSelectionPanel) bikeSelectionPanel = &gameObject().addComponent<BikeSelectionPanel>();
    if (engine::Camera* main = engine::Camera::main(world())) {
        if (auto scale = backgroundScaleFor(main->aspect(engine::Camera::screenSize(world()))))
            engine::require(bg, "bg").transform().setLocalScale(*scale);
    }
    // Show the selected bike throughout, as the garage panel does.
    if (BIKEIndex < 0 || BIKEIndex >= static_cast<int>(BIKEMeshObjs.size())) BIKEIndex = 0;
    select(BIKEIndex);
    showBIKEINFO();
    configurePanels();
    setUpdatePrice();
}

void BIKESelection::update() {
    const auto* input = world().findService<engine::Input>();
    if (!input) return;
    if (input->pointerDown()) MouseDown(input->pointerPosition());
    if (input->pointerUp()) MouseUp(input->pointerPosition());
    if (input->keyUp(engine::Key::Escape)) {
        setActive(menuObj, true, "menuObj");
        gameObject().setActive(false);
        return;
    }
    if (!devMode) return;
    TotalCoins& wallet = engine::require(TotalCoins::staticInstance, "TotalCoins.staticInstance");
    if (input->keyUp(engine::Key::P)) wallet.AddCoins(kDevCoins);
    if (input->keyUp(engine::Key::Q)) wallet.ClearCoins();
}

}  // namespace game
