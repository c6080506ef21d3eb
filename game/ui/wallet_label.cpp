/*
 * Builds the wallet object with its coin mark and balance text, then adds TotalCoins and gives it
 * the text to write to. The label reads "0" at first.
 */
#include "game/ui/wallet_label.h"

#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/builder/layers.h"
#include "game/progress/total_coins.h"
#include "game/ui/ui_kit.h"

namespace game {

engine::GameObject& buildWalletLabel(engine::World& world, engine::Transform* parent,
                                     const glm::vec3& localPosition, float characterSize) {
    engine::World::BuildScope scope(world);
    scene::Node wallet(world, "TotalCoins", parent);
    wallet.layer(layers::Ui).at(localPosition);

    // Everything scales with the text: at size 0.6 the coin's radius is 0.24 and its thickness
    // 0.048, and the text starts at x 0.384, leaving a gap of 0.144.
    const float radius = characterSize * 0.4f;
    ui::coinIcon(wallet, "CoinMark", glm::vec3(0.0f), {radius, 0.0f, 16, radius * 0.2f});
    auto& text = ui::text(wallet, "CoinsText", "0", {radius * 1.6f, 0.0f, 0.0f},
                          {characterSize, glm::vec4(1.0f), engine::TextAnchor::MiddleLeft});

    wallet.add<TotalCoins>().coinsTxt = &text;
    return wallet.object();
}

}  // namespace game
