#include "game/screens/garage_screen.h"

#include <string>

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
#include "game/ui/shop_screen_style.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using engine::TextAnchor;
using namespace shopui;

constexpr glm::vec4 kBarTrack = engine::rgb(0x0B1428, 0.85f);
constexpr glm::vec4 kGreen = engine::rgb(0x2DC653);
constexpr glm::vec4 kYellow = engine::rgb(0xFFD23F);
constexpr glm::vec4 kRed = engine::rgb(0xE63946);
constexpr glm::vec4 kPlinth = engine::rgb(0x2B3A55);
constexpr glm::vec4 kPlinthRim = engine::rgb(0xFCA311);
constexpr glm::vec4 kStripe = engine::rgb(0x14213D, 0.72f);

constexpr float kBarWidth = 2.9f;  // a value of 1 fills the whole track
constexpr float kBarHeight = 0.2f;
constexpr float kShowcaseZ = -4.0f;  // in front of every panel of the screen
constexpr int kDialogSorting = 20;   // drawn over everything of the garage
constexpr float kDialogZ = -9.0f;    // in front of the showcase, however it is turned
constexpr float kBikeScale = 1.3f;
constexpr float kArrowZ = -7.5f;  // in front of the turning showcase
constexpr glm::vec2 kBottomButton{1.6f, 0.78f};

void clickSound() {
    if (SoundController* sound = SoundController::Static.get()) sound->PlayClickSound();
}

// A labelled button with its own pressed look, a click on press and `action` on release over it.
engine::GameObject& actionButton(ui::Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                                 const glm::vec4& colour, std::string caption, std::function<void()> action,
                                 float captionSize = 0.29f, int sorting = 12) {
    const std::vector<ui::TexturePtr> faces = buttonFaces(colour);
    ui::Node node = ui::labelledButton(parent, std::move(name), at, size, faces[0], std::move(caption),
                                       {captionSize, kDark, TextAnchor::MiddleCenter, sorting + 1}, sorting);
    engine::Button& b = ui::pressLook(node, {faces[0], faces[1]});
    b.onPress = clickSound;
    b.onClick = std::move(action);
    return node.object();
}

// One stat row: its label, a dark track, and the red, yellow and green bars from back to front. Each bar
// is an object scaled in x from the track's left end, holding a full-width quad.
BikeSelectionPanel& statRow(ui::Node parent, std::string tag, std::string label, float y) {
    ui::Node row = parent.child(tag + "Display").at({0.0f, y, 0.0f});
    row.tag(tag);
    ui::text(row, "Label", std::move(label), {-2.75f, 0.0f, 0.0f}, {0.28f, kInk, TextAnchor::MiddleLeft, 3});
    const float left = -0.55f;
    ui::panel(row, "Track", {left + kBarWidth / 2.0f, 0.0f, 0.3f}, {kBarWidth + 0.08f, kBarHeight + 0.08f},
              engine::Material::createUnlit(kBarTrack), 1);
    auto& panel = row.add<BikeSelectionPanel>();
    const struct {
        const char* name;
        glm::vec4 colour;
        float z;
        float height;
        int sorting;
        engine::Ref<engine::GameObject>* field;
    } bars[] = {{"red", kRed, 0.24f, kBarHeight, 2, &panel.red},
                {"yellow", kYellow, 0.18f, kBarHeight, 3, &panel.yellow},
                {"green", kGreen, 0.12f, kBarHeight, 4, &panel.green}};
    for (const auto& b : bars) {
        ui::Node bar = row.child(b.name).at({left, 0.0f, b.z});
        ui::panel(bar, "Fill", {kBarWidth / 2.0f, 0.0f, 0.0f}, {kBarWidth, b.height},
                  engine::Material::createUnlit(b.colour), b.sorting);
        bar.scale({0.0f, 1.0f, 1.0f});  // empty until the garage shows a bike
        *b.field = &bar.object();
    }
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

// A dialog card in front of the garage: a title, a line of text, and its buttons added by the caller.
// Modal: nothing behind it can be pressed while it is open.
ui::Node dialogCard(const ui::Screen& screen, std::string name, std::string title, std::string line) {
    ui::Node root = screen.root.child(std::move(name)).at({0.0f, 0.3f, kDialogZ});
    root.layer(layers::Ui).active(false);
    // The shade over the whole screen takes every press that misses the dialog's own buttons.
    ui::Node shade = ui::panel(root, "Shade", {0.0f, 0.0f, 0.9f}, {60.0f, 40.0f},
                               engine::Material::createUnlit(kStripe), kDialogSorting);
    shade.add<engine::Button>().transition = false;
    ui::panel(root, "Card", {0.0f, 0.0f, 0.6f}, {5.3f, 3.6f}, engine::Material::createUnlit(kCard),
              kDialogSorting + 1);
    ui::text(root, "Title", std::move(title), {0.0f, 1.25f, 0.0f},
             {0.46f, kGold, TextAnchor::MiddleCenter, kDialogSorting + 3});
    ui::text(root, "Line", std::move(line), {0.0f, 0.45f, 0.0f},
             {0.26f, kSoft, TextAnchor::MiddleCenter, kDialogSorting + 3});
    return root;
}

}  // namespace

GarageScreen buildGarageScreen(const ui::Screen& screen) {
    engine::World& world = screen.root.object().world();
    engine::World::BuildScope scope(world);
    engine::Camera& camera = *screen.camera;
    if (!engine::Camera::main(world)) camera.gameObject().setTag("MainCamera");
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
    // The buttons reach the panel through a weak reference: a press after it is gone fails softly.
    const engine::Ref<CarSelectionNew> g = &garage;
    garage.CarSelectionPanel = &root.object();

    // Top bar: title and wallet.
    ui::Node top = ui::anchored(root, "TopBar", camera, {0.0f, 1.0f}, {0.0f, -0.7f});
    ui::text(top, "Title", "GARAGE", glm::vec3(0.0f), {0.62f, kGold, TextAnchor::MiddleCenter, 3});
    ui::Node wallet = ui::anchored(root, "WalletCorner", camera, {1.0f, 1.0f}, {-1.7f, -1.45f});
    engine::GameObject& walletLabel = buildWalletLabel(world, &wallet.transform(), glm::vec3(0.0f), 0.42f);
    if (auto* coins = walletLabel.getComponent<TotalCoins>()) garage.totalCoins = coins->coinsTxt;

    // The turntable: a plinth and the six bikes, tilted a little toward the camera.
    ui::Node stage = root.child("ShowcaseStage").at({0.0f, 1.05f, kShowcaseZ}).euler({12.0f, 0.0f, 0.0f});
    if (!world.findObjectOfType<engine::Light>(true))
        stage.child("ShowcaseLight").euler({35.0f, -40.0f, 0.0f}).add<engine::Light>();
    ui::Node showcase = stage.child("Showcase").euler({0.0f, -60.0f, 0.0f});
    out.showcase = &showcase.object();
    ui::Node plinth = showcase.child("Plinth").at({0.0f, -0.12f, 0.0f});
    plinth.mesh(engine::Mesh::cylinder(1.9f, 0.18f, 40, engine::Axis::Y, kPlinth),
                content::vertexColourMaterial());
    plinth.child("Rim")
        .at({0.0f, -0.05f, 0.0f})
        .mesh(engine::Mesh::cylinder(2.0f, 0.1f, 40, engine::Axis::Y, kPlinthRim),
              content::vertexColourMaterial());
    for (int i = 0; i < content::kBikeCount; ++i) {
        engine::GameObject& bike = showcaseBike(showcase, i);
        out.models[static_cast<size_t>(i)] = &bike;
        garage.CarObjs.push_back(&bike);
    }
    out.models[0]->setActive(true);
    auto& turntable = root.add<Moveontouch>();
    turntable.targetItem = &showcase.object();
    turntable.GUICamera = &camera;
    out.turntable = &turntable;

    // Browsing arrows at the screen's sides.
    ui::Node left = ui::anchored(root, "LeftSide", camera, {-1.0f, 0.0f}, {0.75f, 1.05f});
    out.previous = &actionButton(
        left, "PrevBtn", {0.0f, 0.0f, kArrowZ}, {0.9f, 0.9f}, kSoft, "<", [g] { g->prevbtn(); }, 0.5f);
    ui::Node right = ui::anchored(root, "RightSide", camera, {1.0f, 0.0f}, {-0.75f, 1.05f});
    out.next = &actionButton(
        right, "NextBtn", {0.0f, 0.0f, kArrowZ}, {0.9f, 0.9f}, kSoft, ">", [g] { g->nextbtn(); }, 0.5f);

    // The bike's lines: model, and its price while it is for sale.
    ui::Node info = root.child("Info").at({0.0f, -0.75f, 0.0f});
    garage.CarName =
        &ui::text(info, "CarName", "", glm::vec3(0.0f), {0.4f, kInk, TextAnchor::MiddleCenter, 3});
    ui::Node priceTag = ui::panel(info, "PriceTag", {0.0f, -0.55f, 0.3f}, {2.9f, 0.46f},
                                  engine::Material::createUnlit(kStripe), 1);
    ui::coinIcon(priceTag, "CoinMark", {-1.15f, 0.0f, -0.3f}, {0.15f, 0.18f, 16});
    garage.priceTag = &priceTag.object();
    garage.CarPrice =
        &ui::text(info, "CarPrice", "", {0.1f, -0.55f, 0.0f}, {0.3f, kGold, TextAnchor::MiddleCenter, 3});

    // The three stat displays.
    ui::Node stats = root.child("SpecsBars").at({0.0f, -2.0f, 0.0f});
    garage.SpecsBarsPanel = &stats.object();
    out.stats = {&statRow(stats, std::string(kSpeedSliderTag), "SPEED", 0.0f),
                 &statRow(stats, std::string(kBrakeSliderTag), "BRAKE", -0.45f),
                 &statRow(stats, std::string(kHandlingSliderTag), "HANDLING", -0.9f)};

    // Bottom row: back, upgrade with its combined price, and buy or start in the same place.
    ui::Node bottomLeft = ui::anchored(root, "BottomLeft", camera, {-1.0f, -1.0f}, {1.0f, 0.75f});
    out.back = &actionButton(bottomLeft, "BackBtn", glm::vec3(0.0f), kBottomButton, kSoft, "BACK",
                             [g] { g->backbtn(); });
    ui::Node bottom = ui::anchored(root, "BottomCentre", camera, {0.0f, -1.0f}, {0.0f, 0.75f});
    out.upgrade = &actionButton(bottom, "UpgradeBtn", glm::vec3(0.0f), kBottomButton, kGreen, "UPGRADE",
                                [g] { g->updatebtn(); });
    garage.updateButton = out.upgrade;
    ui::Node upgradeTag = ui::panel(bottom, "UpdatePriceTag", {0.0f, 0.72f, 0.3f}, {1.7f, 0.44f},
                                    engine::Material::createUnlit(kStripe), 1);
    ui::coinIcon(upgradeTag, "CoinMark", {-0.55f, 0.0f, -0.3f}, {0.14f, 0.17f, 16});
    garage.cashtoUpdate = &ui::text(upgradeTag, "CashToUpdate", "", {0.12f, 0.0f, -0.3f},
                                    {0.3f, kGold, TextAnchor::MiddleCenter, 3});
    garage.updatePriceTag = &upgradeTag.object();
    ui::Node bottomRight = ui::anchored(root, "BottomRight", camera, {1.0f, -1.0f}, {-1.0f, 0.75f});
    out.buy = &actionButton(bottomRight, "BuyBtn", glm::vec3(0.0f), kBottomButton, kGold, "BUY",
                            [g] { g->buybtn(); });
    garage.buyButton = out.buy;
    out.start = &actionButton(bottomRight, "StartBtn", glm::vec3(0.0f), kBottomButton, kGold, "START",
                              [g] { g->startbtn(); });
    garage.startbutton = out.start;

    // Dialogs.
    ui::Node confirm = dialogCard(screen, "BuyConfirmDialog", "BUY THIS BIKE?", "It is yours for");
    ui::coinIcon(confirm, "CoinMark", {-0.7f, -0.2f, 0.0f}, {0.2f, 0.24f, 16});
    garage.priceConfrimDialog = &ui::text(confirm, "Price", "0", {-0.38f, -0.2f, 0.0f},
                                          {0.46f, kGold, TextAnchor::MiddleLeft, kDialogSorting + 3});
    out.buyYes = &actionButton(
        confirm, "BuyYesBtn", {-1.2f, -1.15f, 0.0f}, {1.8f, 0.7f}, kGold, "YES", [g] { g->BuyButtonOk(); },
        0.29f, kDialogSorting + 2);
    out.buyNo = &actionButton(
        confirm, "BuyNoBtn", {1.2f, -1.15f, 0.0f}, {1.8f, 0.7f}, kSoft, "NO", [g] { g->BuyButtonNO(); },
        0.29f, kDialogSorting + 2);
    garage.buyConfirmDialog = out.buyConfirm = &confirm.object();
    garage.buyConfirm_OK_BTN = out.buyYes;
    garage.buyConfirm_NO_BTN = out.buyNo;

    ui::Node poor = dialogCard(screen, "InsuffCashPanel", "NOT ENOUGH COINS", "Earn more coins in races");
    out.notEnoughToBuyOk = &actionButton(
        poor, "InsuffCashOkBtn", {0.0f, -1.0f, 0.0f}, {1.8f, 0.7f}, kGold, "OK", [g] { g->insuffOKbtn(); },
        0.29f, kDialogSorting + 2);
    garage.insuffCashpanel = out.notEnoughToBuy = &poor.object();

    ui::Node poorUpgrade =
        dialogCard(screen, "UpgradeInsuffDialog", "NOT ENOUGH COINS", "The next upgrade costs more");
    engine::GameObject* poorUpgradeObject = &poorUpgrade.object();
    out.notEnoughToUpgradeOk = &actionButton(
        poorUpgrade, "UpgradeInsuffOkBtn", {0.0f, -1.0f, 0.0f}, {1.8f, 0.7f}, kGold, "OK",
        [g, poorUpgradeObject] { g->dismissDialog(*poorUpgradeObject); }, 0.29f, kDialogSorting + 2);
    garage.dialogInsuffCash = out.notEnoughToUpgrade = poorUpgradeObject;

    ui::Node done =
        dialogCard(screen, "UpgradeDoneDialog", "UPGRADE DONE", "Speed, brake and handling are up");
    engine::GameObject* doneObject = &done.object();
    out.upgradeDoneOk = &actionButton(
        done, "UpgradeDoneOkBtn", {0.0f, -1.0f, 0.0f}, {1.8f, 0.7f}, kGold, "OK",
        [g, doneObject] { g->dismissDialog(*doneObject); }, 0.29f, kDialogSorting + 2);
    garage.dialogBuySuccessful = out.upgradeDone = doneObject;
    return out;
}

}  // namespace game
