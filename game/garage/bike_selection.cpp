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
#include "game/progress/bike_catalogue.h"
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
    if (BIKEIndex < 0 || BIKEIndex >= content::kBikeCount) return;
    const BikeListing::Classic& info = kBikeCatalogue[static_cast<size_t>(BIKEIndex)].classic;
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
    if (BIKEIndex < 0 || BIKEIndex >= content::kBikeCount) return;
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
    const int price = kBikeCatalogue[static_cast<size_t>(BIKEIndex)].classic.cost;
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
    if (*name == "buyBIKE") {
        showLook(buttonRenders, 3, buttonTexture, 1);
    } else if (*name == "wwq" || *name == "Buy1") {
        showLook(buttonRenders, 4, buttonTexture, 1);
    } else if (*name == "Buy2") {
        showLook(buttonRenders, 5, buttonTexture, 1);
    } else if (*name == "Buy3") {
        showLook(buttonRenders, 6, buttonTexture, 1);
    }
}

void BIKESelection::MouseUp(glm::vec2 position) {
    for (size_t i = 0; i < buttonRenders.size(); ++i) {
        const std::string& n = engine::require(buttonRenders[i], "buttonRenders").gameObject().name();
        if (n.find("next") == std::string::npos && n.find("previos") != std::string::npos)
            showLook(buttonRenders, i, buttonTexture, 0);
    }
    const std::optional<std::string> name = castAt(position);
    if (!name) return;
    if (*name == "next") {
        showNextBIKE();
    } else if (*name == "previous") {
        showPreviousBIKE();
    } else if (*name == "play") {
        setActive(BgMain, true, "BgMain");
        setActive(loadingLevelObj, true, "loadingLevelObj");
        gameObject().setActive(false);
        setActive(_showcase, false, "_showcase");
    } else if (*name == "buyBIKE") {
        purchaseBIKEs();
        showBIKEINFO();
    } else if (*name == "Buy1") {
        engine::Log::line("here");
        upgrade(&BikeSelectionPanel::UpdateSpeed, kSpeedSliderTag);
    } else if (*name == "Buy2") {
        upgrade(&BikeSelectionPanel::UpdateBrake, kBrakeSliderTag);
    } else if (*name == "Buy3") {
        upgrade(&BikeSelectionPanel::UpdateHandling, kHandlingSliderTag);
    } else if (*name == "back") {
        setActive(mainmenu, true, "mainmenu");
        setActive(bikeSelection, false, "bikeSelection");
        setActive(_showcase, false, "_showcase");
    }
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
