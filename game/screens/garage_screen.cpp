#include "game/screens/garage_screen.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"
#include "game/content/bike_models.h"
#include "game/content/road_pieces.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/garage/moveontouch.h"
#include "game/hud/sound_controller.h"
#include "game/player/whele_rotation.h"
#include "game/progress/total_coins.h"
#include "game/ui/dialog_card.h"
#include "game/ui/faced_button.h"
#include "game/ui/stat_bars.h"
#include "game/ui/style.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using engine::TextAnchor;

constexpr glm::vec4 kPlinth = engine::rgb(0x2B3A55);
constexpr glm::vec4 kPlinthRim = style::gold;

constexpr float kShowcaseZ = -4.0f;  // in front of every panel of the screen
constexpr float kBikeScale = 1.3f;
constexpr float kArrowZ = -7.5f;  // in front of the turning showcase
constexpr glm::vec2 kBottomButton{1.6f, 0.78f};
constexpr glm::vec2 kDialogButton{1.8f, 0.7f};

// Drawn over everything of the garage, in front of the showcase however it is turned.
const ui::DialogStyle kDialog{{5.3f, 3.6f}, 1.25f, 0.46f, {0.0f, 0.3f, -9.0f}, 20, true};

// The three stat displays: label on the left, bars from the track's left end.
const ui::StatBarsStyle kBars{2.9f,
                              0.2f,
                              {0.08f, 0.08f},
                              -0.55f,
                              {-2.75f, 0.0f, 0.0f},
                              style::line(0.28f, style::white, TextAnchor::MiddleLeft),
                              engine::rgb(0x0B1428, 0.85f),
                              style::alert,
                              engine::rgb(0xFFD23F),
                              style::go,
                              0.3f,
                              0.24f,
                              0.06f};

void clickSound() {
    if (SoundController* sound = SoundController::Static.get()) sound->PlayClickSound();
}

// A faced button with its own pressed look, a click on press and `action` on release over it.
engine::GameObject& actionButton(ui::Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                                 const glm::vec4& colour, std::string caption, std::function<void()> action,
                                 float captionSize = 0.29f, int sorting = 12) {
    const std::vector<ui::TexturePtr> faces = ui::buttonFaces(colour);
    ui::Node node = ui::facedButton(parent, std::move(name), at, size, faces[0], std::move(caption),
                                    {captionSize, sorting})
                        .node;
    engine::Button& b = ui::pressLook(node, {faces[0], faces[1]});
    b.onPress = clickSound;
    b.onClick = std::move(action);
    return node.object();
}

engine::GameObject& dialogButton(ui::Node dialog, std::string name, float x, float y, const glm::vec4& colour,
                                 std::string caption, std::function<void()> action) {
    return actionButton(dialog, std::move(name), {x, y, 0.0f}, kDialogButton, colour, std::move(caption),
                        std::move(action), 0.29f, ui::dialogFace(kDialog));
}

// One stat row, with the garage's panel driving its bars.
BikeSelectionPanel& statRow(ui::Node parent, std::string tag, std::string label, float y) {
    ui::StatBars bars = ui::statBars(parent, tag + "Display", tag, std::move(label), {0.0f, y, 0.0f}, kBars);
    auto& panel = bars.row.add<BikeSelectionPanel>();
    panel.red = bars.red;
    panel.yellow = bars.yellow;
    panel.green = bars.green;
    return panel;
}

// A showcase copy of a bike: its body, rider and wheels, without anything that rides.
engine::GameObject& showcaseBike(ui::Node showcase, int index) {
    const content::BikeModel& model = content::bikeModel(index);
    const auto material = content::vertexColourMaterial();
    ui::Node bike = showcase.child("Showcase " + model.name);
    bike.at({0.0f, 0.0f, 0.0f}).scale(glm::vec3(kBikeScale));
    ui::Node solid = bike.child("BodySolid").at({0.0f, 0.0f, 0.0f});
    solid.mesh(model.body, material);
    solid.child("Rider").mesh(model.rider, material);
    // The wheels turn on the stand, as on a test bench.
    solid.child("WheelFront").at(model.frontAxle).mesh(model.frontWheel, material).add<WheleRotation>();
    solid.child("WheelRear").at(model.rearAxle).mesh(model.rearWheel, material).add<WheleRotation>();
    // What the turntable's ray finds under a finger.
    bike.box({1.2f, model.height, model.length + 0.4f}, {0.0f, model.height / 2.0f, 0.0f});
    bike.active(false);
    return bike.object();
}

// A dialog of the garage: its title and a line of text; the caller adds its buttons.
ui::Node garageDialog(const ui::Screen& screen, std::string name, std::string title, std::string line) {
    ui::Node root = ui::dialogCard(screen, std::move(name), std::move(title), kDialog);
    ui::text(root, "Line", std::move(line), {0.0f, 0.45f, 0.0f},
             style::line(0.26f, style::soft, TextAnchor::MiddleCenter, ui::dialogText(kDialog)));
    return root;
}

// The parts of the screen, in the order they are built.
struct Parts {
    const ui::Screen& screen;
    ui::Node root;
    CarSelectionNew& garage;
    engine::Ref<CarSelectionNew>
        g;  // the buttons reach the panel weakly: a press after it is gone fails softly
    GarageScreen& out;
};

void topBar(Parts& p) {
    engine::Camera& camera = *p.screen.camera;
    ui::Node top = ui::anchored(p.root, "TopBar", camera, {0.0f, 1.0f}, {0.0f, -0.7f});
    ui::text(top, "Title", "GARAGE", glm::vec3(0.0f), style::sized(style::title, 0.62f));
    // Room for a seven-digit balance to its right, up to the screen's edge.
    ui::Node wallet = ui::anchored(p.root, "WalletCorner", camera, {1.0f, 1.0f}, {-2.6f, -1.45f});
    engine::GameObject& walletLabel =
        buildWalletLabel(p.root.object().world(), &wallet.transform(), glm::vec3(0.0f), 0.42f);
    if (auto* coins = walletLabel.getComponent<TotalCoins>()) p.garage.totalCoins = coins->coinsTxt;
}

// The turntable: a plinth and the six bikes, tilted a little toward the camera.
void turntable(Parts& p) {
    engine::World& world = p.root.object().world();
    // Between the title and the model line; upright, smaller and lower, under the balance.
    ui::Node spot = ui::anchored(p.root, "ShowcaseSpot", *p.screen.camera, {0.0f, 0.0f}, {0.0f, 0.6f});
    ui::tallLayout(spot, {0.0f, 0.0f}, {0.0f, 0.8f}, 0.8f);
    ui::Node stage = spot.child("ShowcaseStage").at({0.0f, 0.0f, kShowcaseZ}).euler({12.0f, 0.0f, 0.0f});
    if (!world.findObjectOfType<engine::Light>(true))
        stage.child("ShowcaseLight").euler({35.0f, -40.0f, 0.0f}).add<engine::Light>();
    ui::Node showcase = stage.child("Showcase").euler({0.0f, -60.0f, 0.0f});
    p.out.showcase = &showcase.object();
    ui::Node plinth = showcase.child("Plinth").at({0.0f, -0.12f, 0.0f});
    plinth.mesh(engine::Mesh::cylinder(1.9f, 0.18f, 40, engine::Axis::Y, kPlinth),
                content::vertexColourMaterial());
    plinth.child("Rim")
        .at({0.0f, -0.05f, 0.0f})
        .mesh(engine::Mesh::cylinder(2.0f, 0.1f, 40, engine::Axis::Y, kPlinthRim),
              content::vertexColourMaterial());
    for (int i = 0; i < content::kBikeCount; ++i) {
        engine::GameObject& bike = showcaseBike(showcase, i);
        p.out.models[static_cast<size_t>(i)] = &bike;
        p.garage.CarObjs.push_back(&bike);
    }
    p.out.models[0]->setActive(true);
    auto& turn = p.root.add<Moveontouch>();
    turn.targetItem = &showcase.object();
    turn.GUICamera = p.screen.camera;
    p.out.turntable = &turn;
}

// Browsing arrows at the screen's sides, the bike's lines (model, price while it is for sale) and its stats.
void bikeLines(Parts& p) {
    engine::Camera& camera = *p.screen.camera;
    const engine::Ref<CarSelectionNew> g = p.g;
    ui::Node left = ui::anchored(p.root, "LeftSide", camera, {-1.0f, 0.0f}, {0.75f, 1.05f});
    p.out.previous = &actionButton(
        left, "PrevBtn", {0.0f, 0.0f, kArrowZ}, {0.9f, 0.9f}, style::soft, "<", [g] { g->prevbtn(); }, 0.5f);
    ui::Node right = ui::anchored(p.root, "RightSide", camera, {1.0f, 0.0f}, {-0.75f, 1.05f});
    p.out.next = &actionButton(
        right, "NextBtn", {0.0f, 0.0f, kArrowZ}, {0.9f, 0.9f}, style::soft, ">", [g] { g->nextbtn(); }, 0.5f);

    ui::Node info = p.root.child("Info").at({0.0f, -0.75f, 0.0f});
    p.garage.CarName = &ui::text(info, "CarName", "", glm::vec3(0.0f), style::line(0.4f, style::white));
    ui::Node priceTag = ui::panel(info, "PriceTag", {0.0f, -0.55f, 0.3f}, {2.9f, 0.46f},
                                  engine::Material::createUnlit(style::stripe), 1);
    // The price lines carry their own "$": no coin icon beside them.
    p.garage.priceTag = &priceTag.object();
    p.garage.CarPrice = &ui::text(info, "CarPrice", "", {0.1f, -0.55f, 0.0f}, style::line(0.3f, style::gold));

    ui::Node stats = p.root.child("SpecsBars").at({0.0f, -2.0f, 0.0f});
    // The rows span nearly a 9:16 screen's width: narrower phones shrink them to stay whole.
    ui::fitWidth(stats, *p.screen.camera, 5.6f);
    p.garage.SpecsBarsPanel = &stats.object();
    p.out.stats = {&statRow(stats, std::string(kSpeedSliderTag), "SPEED", 0.0f),
                   &statRow(stats, std::string(kBrakeSliderTag), "BRAKE", -0.45f),
                   &statRow(stats, std::string(kHandlingSliderTag), "HANDLING", -0.9f)};
}

// Bottom row: back, upgrade with its combined price, and buy or start in the same place.
void bottomRow(Parts& p) {
    engine::Camera& camera = *p.screen.camera;
    const engine::Ref<CarSelectionNew> g = p.g;
    ui::Node bottomLeft = ui::anchored(p.root, "BottomLeft", camera, {-1.0f, -1.0f}, {1.0f, 0.75f});
    // Upright the same places, so that phones narrower than 9:16 shrink the row and keep its buttons apart.
    ui::tallLayout(bottomLeft, {-1.0f, -1.0f}, {1.0f, 0.75f});
    p.out.back = &actionButton(bottomLeft, "BackBtn", glm::vec3(0.0f), kBottomButton, style::soft, "BACK",
                               [g] { g->backbtn(); });
    ui::Node bottom = ui::anchored(p.root, "BottomCentre", camera, {0.0f, -1.0f}, {0.0f, 0.75f});
    ui::tallLayout(bottom, {0.0f, -1.0f}, {0.0f, 0.75f});
    p.out.upgrade = &actionButton(bottom, "UpgradeBtn", glm::vec3(0.0f), kBottomButton, style::go, "UPGRADE",
                                  [g] { g->updatebtn(); });
    p.garage.updateButton = p.out.upgrade;
    ui::Node upgradeTag = ui::panel(bottom, "UpdatePriceTag", {0.0f, 0.72f, 0.3f}, {1.7f, 0.44f},
                                    engine::Material::createUnlit(style::stripe), 1);
    p.garage.updateCoinMark =
        &ui::coinIcon(upgradeTag, "CoinMark", {-0.55f, 0.0f, -0.3f}, {0.14f, 0.17f, 16}).object();
    p.garage.cashtoUpdate =
        &ui::text(upgradeTag, "CashToUpdate", "", {0.12f, 0.0f, -0.3f}, style::line(0.3f, style::gold));
    p.garage.updatePriceTag = &upgradeTag.object();
    ui::Node bottomRight = ui::anchored(p.root, "BottomRight", camera, {1.0f, -1.0f}, {-1.0f, 0.75f});
    ui::tallLayout(bottomRight, {1.0f, -1.0f}, {-1.0f, 0.75f});
    p.out.buy = &actionButton(bottomRight, "BuyBtn", glm::vec3(0.0f), kBottomButton, style::gold, "BUY",
                              [g] { g->buybtn(); });
    p.garage.buyButton = p.out.buy;
    p.out.start = &actionButton(bottomRight, "StartBtn", glm::vec3(0.0f), kBottomButton, style::gold, "START",
                                [g] { g->startbtn(); });
    p.garage.startbutton = p.out.start;
}

// The purchase confirmation, not enough coins to buy, not enough to upgrade, and upgrade done.
void dialogs(Parts& p) {
    const engine::Ref<CarSelectionNew> g = p.g;
    ui::Node confirm = garageDialog(p.screen, "BuyConfirmDialog", "BUY THIS BIKE?", "It is yours for");
    ui::coinIcon(confirm, "CoinMark", {-0.7f, -0.2f, 0.0f}, {0.2f, 0.24f, 16});
    p.garage.priceConfrimDialog =
        &ui::text(confirm, "Price", "0", {-0.38f, -0.2f, 0.0f},
                  style::line(0.46f, style::gold, TextAnchor::MiddleLeft, ui::dialogText(kDialog)));
    p.out.buyYes =
        &dialogButton(confirm, "BuyYesBtn", -1.2f, -1.15f, style::gold, "YES", [g] { g->BuyButtonOk(); });
    p.out.buyNo =
        &dialogButton(confirm, "BuyNoBtn", 1.2f, -1.15f, style::soft, "NO", [g] { g->BuyButtonNO(); });
    p.garage.buyConfirmDialog = p.out.buyConfirm = &confirm.object();
    p.garage.buyConfirm_OK_BTN = p.out.buyYes;
    p.garage.buyConfirm_NO_BTN = p.out.buyNo;

    ui::Node poor = garageDialog(p.screen, "InsuffCashPanel", "NOT ENOUGH COINS", "Earn more coins in races");
    p.out.notEnoughToBuyOk =
        &dialogButton(poor, "InsuffCashOkBtn", 0.0f, -1.0f, style::gold, "OK", [g] { g->insuffOKbtn(); });
    p.garage.insuffCashpanel = p.out.notEnoughToBuy = &poor.object();

    // The two upgrade dialogs close themselves.
    auto dismissing = [&](const char* name, const char* title, const char* line, const char* ok) {
        ui::Node dialog = garageDialog(p.screen, name, title, line);
        engine::GameObject* object = &dialog.object();
        engine::GameObject* button = &dialogButton(dialog, ok, 0.0f, -1.0f, style::gold, "OK",
                                                   [g, object] { g->dismissDialog(*object); });
        return std::pair{object, button};
    };
    std::tie(p.out.notEnoughToUpgrade, p.out.notEnoughToUpgradeOk) = dismissing(
        "UpgradeInsuffDialog", "NOT ENOUGH COINS", "This upgrade costs more", "UpgradeInsuffOkBtn");
    p.garage.dialogInsuffCash = p.out.notEnoughToUpgrade;
    // The garage writes the cost and the shortfall each time it opens the dialog.
    ui::Node shortDialog(*p.out.notEnoughToUpgrade);
    p.garage.insuffCashCost =
        shortDialog.transform().find("Line")->gameObject().getComponent<engine::TextMesh>();
    p.garage.insuffCashMissing =
        &ui::text(shortDialog, "Missing", "", {0.0f, -0.05f, 0.0f},
                  style::line(0.26f, style::gold, TextAnchor::MiddleCenter, ui::dialogText(kDialog)));
    std::tie(p.out.upgradeDone, p.out.upgradeDoneOk) = dismissing(
        "UpgradeDoneDialog", "UPGRADE DONE", "Speed, brake and handling are up", "UpgradeDoneOkBtn");
    p.garage.dialogBuySuccessful = p.out.upgradeDone;
}

}  // namespace

GarageScreen buildGarageScreen(const ui::Screen& screen) {
    engine::World& world = screen.root.object().world();
    engine::World::BuildScope scope(world);
    if (!engine::Camera::main(world)) screen.camera->gameObject().setTag("MainCamera");
    GarageScreen out;

    ui::Node root = screen.root.child("CarSelectionPanel");
    root.layer(layers::Ui).active(false);
    out.root = &root.object();
    ui::panel(root, "Backdrop", {0.0f, 0.0f, 3.0f}, {60.0f, 40.0f},
              engine::Material::createUnlit(
                  glm::vec4(1.0f),
                  engine::Texture::verticalGradient(8, 128, engine::rgb(0x0B1428), engine::rgb(0x2A4A7F))),
              0);
    CarSelectionNew& garage = root.add<CarSelectionNew>();
    out.garage = &garage;
    garage.CarSelectionPanel = &root.object();

    Parts parts{screen, root, garage, &garage, out};
    topBar(parts);
    turntable(parts);
    bikeLines(parts);
    bottomRow(parts);
    dialogs(parts);
    return out;
}

}  // namespace game
