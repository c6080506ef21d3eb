#include "game/screens/results_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"
#include "game/results/end_score_displayer.h"
#include "game/results/results_screen_animation.h"
#include "game/ui/style.h"
#include "game/ui/ui_kit.h"

namespace game {
namespace {

using engine::TextAnchor;
using scene::Node;

constexpr glm::vec4 kPanel = engine::rgb(0x14213D, 0.92f);  // the race shows faintly through it

// Columns and rows of the panel (local units).
constexpr float kCaptionX = -6.0f;                   // left edge of the captions
constexpr float kCountX = 1.0f;                      // right edge of the counts
constexpr float kRateX = 1.25f;                      // left edge of what each count earns
constexpr float kPlusX = 3.0f;                       // the "+" before the coins earned
constexpr float kBestX = 2.2f;                       // the best score's caption
constexpr float kCashX = 4.9f;                       // right edge of the coins earned
constexpr float kCoinMarkX = 5.45f;                  // centre of the coin mark after them
constexpr float kRowY[] = {2.9f, 2.0f, 1.1f, 0.2f};  // coins, distance, overtakes, destroyed
constexpr float kTotalY = -1.0f;
constexpr float kScoreY = -2.1f;
constexpr float kButtonsY = -3.7f;
constexpr glm::vec2 kButtonSize{4.6f, 1.3f};

const ui::TextStyle kCaptionStyle{0.55f, style::soft, TextAnchor::MiddleLeft};
const ui::TextStyle kCountStyle{0.6f, style::white, TextAnchor::MiddleRight};
const ui::TextStyle kCashStyle{0.6f, style::gold, TextAnchor::MiddleRight};
const ui::CoinStyle kCoinMark{0.22f, 0.27f, 16};

// One row: caption, count, what it earns ("/10" a tenth, "x20" twenty each), "+", coins earned and the coin
// mark, so the rows visibly add up to the total. Returns the count and cash labels.
struct RowLabels {
    engine::TextMesh* count;
    engine::TextMesh* cash;
};
RowLabels row(Node panel, const std::string& caption, const char* rate, float y) {
    ui::text(panel, caption + "Caption", caption, {kCaptionX, y, 0.0f}, kCaptionStyle);
    auto& count = ui::text(panel, caption + "Count", "0", {kCountX, y, 0.0f}, kCountStyle);
    ui::text(panel, caption + "Rate", rate, {kRateX, y, 0.0f}, {0.4f, style::soft, TextAnchor::MiddleLeft});
    ui::text(panel, caption + "Plus", "+", {kPlusX, y, 0.0f}, {0.6f, style::gold, TextAnchor::MiddleLeft});
    auto& cash = ui::text(panel, caption + "Cash", "0", {kCashX, y, 0.0f}, kCashStyle);
    ui::coinIcon(panel, "CoinMark", {kCoinMarkX, y, 0.0f}, kCoinMark);
    return {&count, &cash};
}

}  // namespace

ResultsScreen buildResultsScreen(engine::World& world, engine::Transform* hudRoot) {
    engine::World::BuildScope scope(world);
    ResultsScreen out;
    Node panel(world, "gameEndMenu", hudRoot);
    panel.layer(layers::Ui).active(false);  // shown by the race controller when the run is over
    out.root = &panel.object();

    ui::panel(panel, "Panel", {0.0f, 0.1f, 0.5f}, {13.0f, 9.6f}, engine::Material::createUnlit(kPanel));
    ui::text(panel, "Title", "RESULTS", {0.0f, 4.25f, 0.0f}, {0.9f, style::gold, TextAnchor::MiddleCenter});
    ui::text(panel, "EarnedCaption", "EARNED", {kCashX, 3.65f, 0.0f},
             {0.4f, style::soft, TextAnchor::MiddleRight});

    auto& d = panel.add<EndScoreDisplayer>();
    out.displayer = &d;
    // The rates are the run's earnings rules (run_earnings.h); the font has no division or times sign.
    const RowLabels coins = row(panel, "COINS", "/10", kRowY[0]);
    const RowLabels distance = row(panel, "DISTANCE", "x10/km", kRowY[1]);
    const RowLabels overtakes = row(panel, "OVERTAKES", "x20", kRowY[2]);
    const RowLabels destroyed = row(panel, "DESTROYED", "x100", kRowY[3]);
    d.coinsText = coins.count;
    d.coinCashText = coins.cash;
    d.distancetext = distance.count;
    d.distanceCashText = distance.cash;
    d.overTakesText = overtakes.count;
    d.overTakeCashText = overtakes.cash;
    d.destroyedCarsNumTxt = destroyed.count;
    d.destroyedCarsCashTxt = destroyed.cash;

    ui::panel(panel, "Separator", {0.0f, (kRowY[3] + kTotalY) * 0.5f, 0.1f}, {12.0f, 0.05f},
              engine::Material::createUnlit(style::soft));
    ui::text(panel, "TotalCaption", "TOTAL", {kCaptionX, kTotalY, 0.0f},
             {0.7f, style::white, TextAnchor::MiddleLeft});
    d.totalcash = &ui::text(panel, "TotalCash", "0", {kCashX, kTotalY, 0.0f},
                            {0.75f, style::gold, TextAnchor::MiddleRight});
    ui::coinIcon(panel, "CoinMark", {kCoinMarkX, kTotalY, 0.0f}, kCoinMark);

    ui::text(panel, "ScoreCaption", "SCORE", {kCaptionX, kScoreY, 0.0f}, kCaptionStyle);
    d.scoreText = &ui::text(panel, "Score", "0", {kCountX, kScoreY, 0.0f}, kCountStyle);
    ui::text(panel, "BestCaption", "BEST", {kBestX, kScoreY, 0.0f}, kCaptionStyle);
    d.bestScoreText = &ui::text(panel, "BestScore", "0", {kCashX, kScoreY, 0.0f}, kCountStyle);

    Node badge = ui::panel(panel, "NewSticker", {kCoinMarkX + 0.2f, kScoreY + 0.35f, -0.1f}, {1.3f, 0.6f},
                           engine::Material::createUnlit(style::alert));
    badge.euler({0.0f, 0.0f, 12.0f});
    ui::text(badge, "Caption", "NEW", {0.0f, 0.0f, -0.05f}, {0.45f, style::white, TextAnchor::MiddleCenter});
    badge.active(false);  // only a new best score shows it
    d.NewSticker = &badge.object();

    // One material for both faces: the HUD's texture swaps reach them through their renderers.
    auto look = engine::Material::createUnlit(
        glm::vec4(1.0f),
        engine::Texture::label(256, 72, "", style::ink, style::gold, engine::rgb(0xFFFFFF), 4));
    const ui::TextStyle captionStyle{0.55f, style::ink, TextAnchor::MiddleCenter};
    Node playAgain = ui::labelledButton(panel, "PlayAgain", {-3.0f, kButtonsY, 0.2f}, kButtonSize, look,
                                        "PLAY AGAIN", captionStyle);
    Node mainMenu = ui::labelledButton(panel, "mainmenu", {3.0f, kButtonsY, 0.2f}, kButtonSize, look,
                                       "MAIN MENU", captionStyle);
    d.playAgainButton = &playAgain.object();
    d.mainMenuButton = &mainMenu.object();
    out.playAgain = &playAgain.object();
    out.mainMenu = &mainMenu.object();
    out.playAgainFace = &playAgain.renderer();
    out.mainMenuFace = &mainMenu.renderer();

    // After the displayer, so the opening has recorded the buttons' resting places before they hide.
    panel.add<ResultsScreenAnimation>().displayer = &d;
    return out;
}

}  // namespace game
