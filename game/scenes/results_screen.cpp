/*
 * Builds the panel that sums up a finished run: four rows of counts with the coins they earned, a
 * total, the score beside the best score, a "NEW" badge and two buttons. The helpers stack up:
 * uiObject makes a child on the Ui layer, text and face put a label or a quad on such a child, and
 * row and button combine those. buildResultsScreen hands the labels whose content changes to an
 * EndScoreDisplayer on the root. The animation added at the end gets a pointer to that displayer,
 * so the displayer has to be made and filled first.
 */
#include "game/scenes/results_screen.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/results/end_score_displayer.h"
#include "game/results/results_screen_animation.h"
#include "game/scenes/layers.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::World;

// Palette of the panel.
constexpr glm::vec4 kPanel = engine::rgb(0x14213D, 0.92f);
constexpr glm::vec4 kCaption = engine::rgb(0xD9DEE8);
constexpr glm::vec4 kNumber = engine::rgb(0xFFFFFF);
constexpr glm::vec4 kGold = engine::rgb(0xFCA311);
constexpr glm::vec4 kDark = engine::rgb(0x14213D);
constexpr glm::vec4 kBadge = engine::rgb(0xE63946);

// Columns and rows of the panel (local units).
constexpr float kCaptionX = -6.0f;                   // left edge of the captions
// A right edge because the counts are anchored MiddleRight: a longer number grows to the left,
// away from the "+" at 2.2, and towards its caption.
constexpr float kCountX = 1.0f;                      // right edge of the counts
constexpr float kPlusX = 2.2f;                       // the "+" before the coins earned
constexpr float kCashX = 4.9f;                       // right edge of the coins earned
// The rim has a radius of 0.27, so it starts at 5.45 - 0.27 = 5.18 and leaves a gap of 0.28 after
// the amounts that end at 4.9.
constexpr float kCoinMarkX = 5.45f;                  // centre of the coin mark after them
// The index ties a height to a row: buildResultsScreen passes kRowY[0] to kRowY[3] in the order
// named here, and the separator is placed from the last entry.
constexpr float kRowY[] = {2.9f, 2.0f, 1.1f, 0.2f};  // coins, distance, overtakes, destroyed
constexpr float kTotalY = -1.0f;
constexpr float kScoreY = -2.1f;
constexpr float kButtonsY = -3.7f;
constexpr glm::vec2 kButtonSize{4.6f, 1.3f};

// Each object of the panel is made through here, the root included, so the Ui layer and a
// parent-relative position are set in one place. An object made directly with createObject would
// need both set by hand.
GameObject& uiObject(World& world, std::string name, Transform* parent, const glm::vec3& localPosition) {
    GameObject& object = world.createObject(std::move(name), parent);
    object.setLayer(layers::Ui);
    object.transform().setLocalPosition(localPosition);
    return object;
}

// The returned label is a component of the object made here. The displayer keeps the addresses of
// several of them, so those objects have to live as long as the displayer uses them.
engine::TextMesh& text(World& world, std::string name, Transform* parent, const glm::vec3& localPosition,
                       std::string content, float size, TextAnchor anchor, const glm::vec4& color) {
    GameObject& object = uiObject(world, std::move(name), parent, localPosition);
    auto& label = object.addComponent<engine::TextMesh>(std::move(content));
    label.characterSize = size;  // with the default font size, one line is `size` units high
    label.anchor = anchor;
    label.color = color;
    return label;
}

// The quad is made anew for the given size, while the material comes from the caller and may be
// shared, as the two buttons do.
GameObject& face(World& world, std::string name, Transform* parent, const glm::vec3& localPosition,
                 const glm::vec2& size, std::shared_ptr<engine::Material> material) {
    GameObject& object = uiObject(world, std::move(name), parent, localPosition);
    object.addComponent<engine::MeshRenderer>(engine::Mesh::quad(size), std::move(material));
    return object;
}

// A small gold coin, flat toward the camera, marking an amount of coins.
void coinMark(World& world, Transform* parent, const glm::vec3& localPosition) {
    GameObject& coin = uiObject(world, "CoinMark", parent, localPosition);
    coin.addComponent<engine::MeshRenderer>(engine::Mesh::cylinder(0.22f, 0.04f, 16, engine::Axis::Z, kGold),
                                            engine::Material::createUnlit());
    // The rim is wider than the coin (0.27 against 0.22) and sits 0.03 further from the camera, so
    // it shows as a ring 0.05 wide. At the coin's own depth it would compete with the coin's face.
    GameObject& rim = uiObject(world, "Rim", &coin.transform(), {0.0f, 0.0f, 0.03f});
    rim.addComponent<engine::MeshRenderer>(
        engine::Mesh::cylinder(0.27f, 0.02f, 16, engine::Axis::Z, engine::rgb(0xB8760A)),
        engine::Material::createUnlit());
}

// One row: caption, count, "+", coins earned and the coin mark. Returns the count and cash labels.
struct RowLabels {
    engine::TextMesh* count;
    engine::TextMesh* cash;
};
// The caption doubles as the prefix of the object names: "COINS" gives "COINSCaption",
// "COINSCount", "COINSPlus" and "COINSCash". Both numbers start at "0", and their labels are
// returned because the caller has to connect them to the displayer.
RowLabels row(World& world, Transform* panel, const std::string& caption, float y) {
    text(world, caption + "Caption", panel, {kCaptionX, y, 0.0f}, caption, 0.55f, TextAnchor::MiddleLeft,
         kCaption);
    auto& count = text(world, caption + "Count", panel, {kCountX, y, 0.0f}, "0", 0.6f,
                       TextAnchor::MiddleRight, kNumber);
    text(world, caption + "Plus", panel, {kPlusX, y, 0.0f}, "+", 0.6f, TextAnchor::MiddleLeft, kGold);
    auto& cash =
        text(world, caption + "Cash", panel, {kCashX, y, 0.0f}, "0", 0.6f, TextAnchor::MiddleRight, kGold);
    coinMark(world, panel, {kCoinMarkX, y, 0.0f});
    return {&count, &cash};
}

// The caption is a child of the button's object, so it follows when that object is moved or
// hidden. Its z of -0.1 brings it in front of the face.
GameObject& button(World& world, std::string name, Transform* parent, float x, const std::string& caption,
                   const std::shared_ptr<engine::Material>& look) {
    GameObject& object = face(world, std::move(name), parent, {x, kButtonsY, 0.2f}, kButtonSize, look);
    // The HUD's ray finds the button by this collider and the object's name.
    object.addComponent<engine::BoxCollider>(glm::vec3(kButtonSize, 0.2f));
    text(world, "Caption", &object.transform(), {0.0f, 0.0f, -0.1f}, caption, 0.55f, TextAnchor::MiddleCenter,
         kDark);
    return object;
}

}  // namespace

// The returned root is inactive and already wired; whoever shows the results has to activate it.
GameObject& buildResultsScreen(World& world, Transform* hudRoot) {
    World::BuildScope scope(world);
    GameObject& root = uiObject(world, "gameEndMenu", hudRoot, glm::vec3(0.0f));
    root.setActive(false);  // shown by the race controller when the run is over
    Transform* panel = &root.transform();

    // Smaller z is nearer the camera here, so 0.5 puts the panel behind the rest. Centred at y 0.1
    // with a height of 9.6, it reaches from -4.7 to 4.9, enough for the title at 4.25 and for the
    // buttons, whose lower edge is at -4.35.
    face(world, "Panel", panel, {0.0f, 0.1f, 0.5f}, {13.0f, 9.6f}, engine::Material::createUnlit(kPanel));
    text(world, "Title", panel, {0.0f, 4.25f, 0.0f}, "RESULTS", 0.9f, TextAnchor::MiddleCenter, kGold);
    text(world, "EarnedCaption", panel, {kCashX, 3.65f, 0.0f}, "EARNED", 0.4f, TextAnchor::MiddleRight,
         kCaption);

    auto& d = root.addComponent<EndScoreDisplayer>();
    const RowLabels coins = row(world, panel, "COINS", kRowY[0]);
    const RowLabels distance = row(world, panel, "DISTANCE", kRowY[1]);
    const RowLabels overtakes = row(world, panel, "OVERTAKES", kRowY[2]);
    const RowLabels destroyed = row(world, panel, "DESTROYED", kRowY[3]);
    // Count and cash labels have the same type, so a swapped pair would compile and show coins in
    // place of counts. Keep the pairs matched row by row.
    d.coinsText = coins.count;
    d.coinCashText = coins.cash;
    d.distancetext = distance.count;
    d.distanceCashText = distance.cash;
    d.overTakesText = overtakes.count;
    d.overTakeCashText = overtakes.cash;
    d.destroyedCarsNumTxt = destroyed.count;
    d.destroyedCarsCashTxt = destroyed.cash;

    // Halfway between the last row and the total: (0.2 - 1.0) * 0.5 = -0.4. It moves along if
    // either row is moved.
    face(world, "Separator", panel, {0.0f, (kRowY[3] + kTotalY) * 0.5f, 0.1f}, {12.0f, 0.05f},
         engine::Material::createUnlit(kCaption));
    text(world, "TotalCaption", panel, {kCaptionX, kTotalY, 0.0f}, "TOTAL", 0.7f, TextAnchor::MiddleLeft,
         kNumber);
    // Shares the right edge of the amounts above, so the digits of the sum line up under them.
    d.totalcash =
        &text(world, "TotalCash", panel, {kCashX, kTotalY, 0.0f}, "0", 0.75f, TextAnchor::MiddleRight, kGold);
    coinMark(world, panel, {kCoinMarkX, kTotalY, 0.0f});

    text(world, "ScoreCaption", panel, {kCaptionX, kScoreY, 0.0f}, "SCORE", 0.55f, TextAnchor::MiddleLeft,
         kCaption);
    d.scoreText =
        &text(world, "Score", panel, {kCountX, kScoreY, 0.0f}, "0", 0.6f, TextAnchor::MiddleRight, kNumber);
    text(world, "BestCaption", panel, {kPlusX, kScoreY, 0.0f}, "BEST", 0.55f, TextAnchor::MiddleLeft,
         kCaption);
    d.bestScoreText = &text(world, "BestScore", panel, {kCashX, kScoreY, 0.0f}, "0", 0.6f,
                            TextAnchor::MiddleRight, kNumber);

    // The centre lands at x 5.65, so before the tilt the badge covers 5.0 to 6.3: just past the
    // best score, which ends at 4.9, and inside the panel's edge at 6.5.
    GameObject& badge = face(world, "NewSticker", panel, {kCoinMarkX + 0.2f, kScoreY + 0.35f, -0.1f},
                             {1.3f, 0.6f}, engine::Material::createUnlit(kBadge));
    badge.transform().setLocalEulerAngles({0.0f, 0.0f, 12.0f});
    text(world, "Caption", &badge.transform(), {0.0f, 0.0f, -0.05f}, "NEW", 0.45f, TextAnchor::MiddleCenter,
         kNumber);
    badge.setActive(false);  // only a new best score shows it
    d.NewSticker = &badge;

    // One look serves both buttons because their captions are separate text objects. The texture's
    // 256 by 72 is close to the proportions of the 4.6 by 1.3 face, so its border is hardly
    // stretched.
    auto look = engine::Material::createUnlit(
        glm::vec4(1.0f), engine::Texture::label(256, 72, "", kDark, kGold, engine::rgb(0xFFFFFF), 4));
    d.playAgainButton = &button(world, "PlayAgain", panel, -3.0f, "PLAY AGAIN", look);
    d.mainMenuButton = &button(world, "mainmenu", panel, 3.0f, "MAIN MENU", look);

    // After the displayer, so the opening has recorded the buttons' resting places before they hide.
    root.addComponent<ResultsScreenAnimation>().displayer = &d;
    return root;
}

}  // namespace game
