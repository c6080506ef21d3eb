/*
 * Builds the older garage screen: a backdrop with six bike models, browsing and purchase buttons,
 * three stat displays with upgrades, and three dialogs on the same camera. showcase, controls and
 * dialogs run in that order and record what they make in one ClassicGarageScreen, as dialogs needs
 * the price tag made by showcase. wire then copies those pointers, with the caller's links, into
 * the BIKESelection component. Whatever the component needs must therefore be in the struct before
 * wire runs.
 */
#include "game/screens/classic_garage_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/content/bike_models.h"
#include "game/content/road_pieces.h"
#include "game/garage/bike_selection.h"
#include "game/garage/bike_selection_panel.h"
#include "game/menus/screen_fit.h"
#include "game/player/whele_rotation.h"
#include "game/ui/faced_button.h"
#include "game/ui/stat_bars.h"
#include "game/ui/style.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using engine::TextAnchor;

constexpr glm::vec4 kBackdropTop = engine::rgb(0x223A66);
constexpr glm::vec4 kBackdropBottom = engine::rgb(0x0B1426);
constexpr glm::vec4 kGreen = engine::rgb(0x52B788);
constexpr float kBarLength = 3.0f;
constexpr float kStatX = 1.2f;         // left end of the bars
// Half of it is 8.5, which takes in the heading that starts at -7.6 and the back button that ends
// at 5.6 + 1.2 = 6.8.
constexpr float kDesignWidth = 17.0f;  // from the model line on the left to the back button

// The stat displays: the caption over the bars.
const ui::StatBarsStyle kBars{kBarLength,
                              0.22f,
                              {0.0f, 0.06f},
                              0.0f,
                              {0.0f, 0.35f, -0.2f},
                              style::line(0.32f, style::soft, TextAnchor::MiddleLeft),
                              engine::rgb(0x3A4A6B),
                              style::alert,
                              engine::rgb(0xF4D35E),
                              kGreen,
                              0.1f,
                              0.06f,
                              0.02f};

// A button whose collider object keeps the dispatch name and whose face is a child named "previosFace"
// (see the header).
ui::FacedButton garageButton(ui::Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                             const std::vector<ui::TexturePtr>& faces, std::string caption,
                             float captionSize) {
    // Starts with the first face. The list must not be empty, or at() throws.
    return ui::facedButton(parent, std::move(name), at, size, faces.at(0), std::move(caption),
                           {captionSize, 2, "previosFace"});
}

// Makes one row of bars and gives the same three bars both to the BikeSelectionPanel on the row
// and to the returned struct.
ClassicGarageScreen::StatDisplay statDisplay(ui::Node root, const char* tag, const char* caption, float y) {
    const ui::StatBars bars = ui::statBars(root, tag, tag, caption, {kStatX, y, 0.2f}, kBars);
    auto& stat = bars.row.add<BikeSelectionPanel>();
    stat.green = bars.green;
    stat.yellow = bars.yellow;
    stat.red = bars.red;
    // Filled by position, so the order has to follow the fields of StatDisplay.
    return {&bars.row.object(), bars.green, bars.yellow, bars.red};
}

// The backdrop, the wallet, the six models in a three-quarter view left of the stats, and the bike's lines.
void showcase(ui::Node root, ClassicGarageScreen& out) {
    engine::World& world = root.object().world();
    // Backdrop: a unit of 1.5 x 1.25 that the garage scales to the aspect ratio (12 x 8 covers 3:2).
    ui::Node bg = ui::panel(root, "bg", {0.0f, 0.0f, 8.0f}, {1.5f, 1.25f},
                            engine::Texture::verticalGradient(4, 64, kBackdropBottom, kBackdropTop), 0);
    // The 1.5 by 1.25 panel becomes 18 by 10 units at this starting scale.
    bg.scale({12.0f, 8.0f, 8.0f});
    out.bg = &bg.object();
    buildWalletLabel(world, &root.transform(), {4.6f, 4.2f, 0.0f}, 0.55f);

    // The six models share this one spot and differ only in which is active, so moving this node
    // moves whichever bike is on show.
    ui::Node models = root.child("_showcase").at({-4.0f, -1.2f, 3.0f});
    out.showcase = &models.object();
    const auto material = content::vertexColourMaterial();
    for (int i = 0; i < content::kBikeCount; ++i) {
        const content::BikeModel& model = content::bikeModel(i);
        ui::Node bike = models.child(model.name).euler({-10.0f, -60.0f, 0.0f}).scale(glm::vec3(1.9f));
        bike.mesh(model.body, material);
        bike.child("Rider").mesh(model.rider, material);
        // A wheel is a child placed at its axle, so it can turn there without turning the body or
        // the rider.
        bike.child("WheelFront").at(model.frontAxle).mesh(model.frontWheel, material).add<WheleRotation>();
        bike.child("WheelRear").at(model.rearAxle).mesh(model.rearWheel, material).add<WheleRotation>();
        // Just the first bike is visible at the start, matching the heading, the speed line and
        // the hidden price tag below.
        bike.active(i == 0);
        // Added in model order, so a position in this list is also the bike's number in
        // content::bikeModel.
        out.BIKEMeshObjs.push_back(&bike.object());
    }

    out.headingText = &ui::text(root, "headingText", "MODEL : Velor-x ", {-7.6f, 4.2f, 0.0f},
                                style::line(0.5f, style::white, TextAnchor::MiddleLeft));
    out.BIKESpeedDisplayText =
        &ui::text(root, "BIKESpeedDisplayText", "Top speed : 120 kmh", {-7.6f, 3.5f, 0.0f},
                  style::line(0.38f, style::soft, TextAnchor::MiddleLeft));
    // The coin and the price are children of the tag, so switching the tag off hides both
    // together.
    ui::Node priceTag = ui::panel(root, "priceTag", {-4.0f, 2.6f, 0.1f}, {3.4f, 0.7f},
                                  engine::Material::createUnlit(style::card), 1);
    ui::coinIcon(priceTag, "CoinMark", {-1.2f, 0.0f, -0.1f}, {0.2f, 0.25f, 16});
    out.BIKEPriceDisplayText =
        &ui::text(priceTag, "BIKEPriceDisplayText", "PRice  :  FREE ", {-0.9f, 0.0f, -0.1f},
                  style::line(0.42f, style::gold, TextAnchor::MiddleLeft));
    priceTag.active(false);  // bike 0 is free
    out.priceTag = &priceTag.object();
}

// The browsing, play and buy buttons, and the stat displays, each with its upgrade button and price. One
// pair of faces serves them all, as the garage swaps them.
void controls(ui::Node root, ClassicGarageScreen& out) {
    // The list is stored in the result first because wire later passes these same faces to the
    // garage, to go with the renderers in buttonRenders.
    out.buttonTexture = ui::buttonFaces(style::gold);
    const auto& faces = out.buttonTexture;
    const ui::FacedButton next =
        garageButton(root, "next", {-1.3f, -1.0f, 0.0f}, {0.9f, 0.9f}, faces, ">", 0.6f);
    const ui::FacedButton previous =
        garageButton(root, "previous", {-6.7f, -1.0f, 0.0f}, {0.9f, 0.9f}, faces, "<", 0.6f);
    const ui::FacedButton play =
        garageButton(root, "play", {-4.0f, -3.6f, 0.0f}, {3.2f, 1.0f}, faces, "PLAY", 0.55f);
    // Play and buy share the same place and size, so no more than one of them should be active.
    // Buy starts hidden because the first bike needs no purchase.
    ui::FacedButton buy =
        garageButton(root, "buyBIKE", {-4.0f, -3.6f, 0.0f}, {3.2f, 1.0f}, faces, "BUY", 0.55f);
    buy.node.active(false);
    out.next = &next.node.object();
    out.previous = &previous.node.object();
    out.playButton = &play.node.object();
    out.buyButton = &buy.node.object();
    // The order sets the positions: next 0, previous 1, play 2, buy 3, and the loop below adds the
    // upgrades as 4 to 6. A new button placed among them shifts the ones after it.
    out.buttonRenders = {next.face, previous.face, play.face, buy.face};

    const char* tags[] = {"SpeedSlider", "BrakeSlider", "HandlingSlider"};
    const char* captions[] = {"SPEED", "BRAKE", "HANDLING"};
    // Pointers to the struct's own fields, so the loop can fill cash1 to cash3 by index.
    engine::TextMesh** cash[] = {&out.cash1, &out.cash2, &out.cash3};
    for (int i = 0; i < 3; ++i) {
        // Gives 2.0, 0.5 and -1.0 for speed, brake and handling.
        const float y = 2.0f - 1.5f * static_cast<float>(i);
        out.stats[static_cast<size_t>(i)] = statDisplay(root, tags[i], captions[i], y);
        // Named "Buy1" to "Buy3", counting from 1 while the lists count from 0. The centre is at
        // 1.2 + 3.0 + 1.3 = 5.5, so the button's left edge at 4.6 is 0.4 past the end of the bars.
        const ui::FacedButton upgrade =
            garageButton(root, "Buy" + std::to_string(i + 1), {kStatX + kBarLength + 1.3f, y, 0.0f},
                         {1.8f, 0.7f}, faces, "UPGRADE", 0.3f);
        // At -0.62 the coin and the price hang below the button, whose half height is 0.35.
        ui::coinIcon(upgrade.node, "CoinMark", {-0.55f, -0.62f, -0.1f}, {0.14f, 0.17f, 12});
        *cash[i] = &ui::text(upgrade.node, "cash", "0", {-0.35f, -0.62f, -0.1f},
                             style::line(0.32f, style::gold, TextAnchor::MiddleLeft));
        out.Buybuttons.push_back(&upgrade.node.object());
        out.buttonRenders.push_back(upgrade.face);
    }

    // Has the soft faces, so its renderer is left out of buttonRenders; there it would be listed
    // with the gold ones.
    const ui::FacedButton back = garageButton(root, "back", {5.6f, -3.6f, 0.0f}, {2.4f, 0.9f},
                                              ui::buttonFaces(style::soft), "BACK", 0.45f);
    out.back = &back.node.object();
}

// Its three dialogs on the same camera, and the free-coins button that opens one of them: no behaviour
// does, so the button itself carries the wiring.
void dialogs(const ui::Screen& screen, ui::Node root, ClassicGarageScreen& out) {
    const ui::FacedButton freeCoins = ui::facedButton(root, "FreeCoins", {2.2f, -3.6f, 0.0f}, {2.8f, 0.9f},
                                                      ui::buttonFaces(kGreen)[0], "FREE COINS", {0.38f});
    out.freeCoins = &freeCoins.node.object();
    // The garage's root goes to the dialogs so that they can refer back to it. It is also the
    // object that the free-coins handler below switches off.
    out.buyPopUp = buildBuyPopup(screen, &root.object());
    out.InAPPMenu = buildCoinPackPanel(screen, &root.object());
    out.freeCoinsPanel = buildFreeCoinsPanel(screen, &root.object(), out.priceTag);
    // Laid out for a wide screen: on a narrower one the garage and its dialogs shrink to fit across.
    for (engine::GameObject* fitted :
         {out.root, out.buyPopUp.root, out.InAPPMenu.root, out.freeCoinsPanel.root}) {
        // The garage and the three dialogs get the same camera and design width, so they shrink by
        // the same rule and a dialog keeps its size relative to the garage.
        auto& fit = fitted->addComponent<ScreenFit>();
        fit.camera = screen.camera;
        fit.designWidth = kDesignWidth;
    }
    auto& openFree = freeCoins.node.add<engine::Button>();
    openFree.transition = false;
    // The handler runs long after this function has returned, so it copies plain object pointers.
    // Capturing `out` by reference would leave it tied to the builder's local struct.
    engine::GameObject* screenPanel = &root.object();
    engine::GameObject* tag = out.priceTag;
    engine::GameObject* panel = out.freeCoinsPanel.root;
    openFree.onClick = [screenPanel, tag, panel] {
        // The tag is a child of the screen, yet it is switched off by itself too, so it stays
        // hidden when the screen comes back until something activates it again.
        tag->setActive(false);
        screenPanel->setActive(false);
        panel->setActive(true);
    };
}

// The garage's behaviour, handed everything the screen made.
void wire(BIKESelection& garage, const ClassicGarageScreen& out, const ClassicGarageLinks& links) {
    // Copies pointers once. Replacing an object in the struct afterwards does not reach the
    // garage, so this has to come after the three building steps.
    garage.BgMain = links.BgMain;
    garage._showcase = out.showcase;
    garage.uiCamera = out.uiCamera;
    for (engine::MeshRenderer* face : out.buttonRenders) garage.buttonRenders.emplace_back(face);
    garage.buttonTexture = out.buttonTexture;
    garage.buyButton = out.buyButton;
    garage.playButton = out.playButton;
    garage.buyPopUp = out.buyPopUp.root;
    garage.InAPPMenu = out.InAPPMenu.root;
    garage.loadingLevelObj = links.loadingLevelObj;
    for (engine::GameObject* b : out.Buybuttons) garage.Buybuttons.emplace_back(b);
    garage.mainmenu = links.mainMenu;
    garage.bikeSelection = out.root;
    garage.priceTag = out.priceTag;
    garage.bg = out.bg;
    garage.menuObj = links.menuObj;
    // Keeps the order of the models, on which the match between list position and bike number
    // depends.
    for (engine::GameObject* m : out.BIKEMeshObjs) garage.BIKEMeshObjs.emplace_back(m);
    garage.BIKESpeedDisplayText = out.BIKESpeedDisplayText;
    garage.BIKEPriceDisplayText = out.BIKEPriceDisplayText;
    garage.headingText = out.headingText;
    garage.cash1 = out.cash1;
    garage.cash2 = out.cash2;
    garage.cash3 = out.cash3;
}

}  // namespace

// The screen comes back built but hidden: its camera exists, while the garage's root stays
// inactive until the caller activates `root`. The struct can be returned by value because the
// garage holds pointers to the world's objects, not to the struct.
ClassicGarageScreen buildClassicGarageScreen(engine::World& world, const glm::vec3& origin,
                                             const ClassicGarageLinks& links) {
    engine::World::BuildScope scope(world);
    ClassicGarageScreen out;
    const ui::Screen screen = ui::screen(world, "ClassicGarageUI", origin, "Classic Garage Camera");
    out.screenRoot = &screen.root.object();
    out.uiCamera = screen.camera;
    ui::Node root = screen.root.child("BIKESelection");
    // Switched off before its children and the garage component are added, so the screen is not
    // active while half built.
    root.active(false);
    out.root = &root.object();
    showcase(root, out);
    controls(root, out);
    dialogs(screen, root, out);
    auto& garage = root.add<BIKESelection>();
    out.garage = &garage;
    wire(garage, out, links);
    return out;
}

}  // namespace game
