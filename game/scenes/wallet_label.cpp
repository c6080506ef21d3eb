/*
 * Builds the wallet display, a gold coin with the amount to its right, under a parent of the
 * caller's choice. The root object carries TotalCoins, which is given the label to write to, so
 * callers need not update the text themselves.
 */
#include "game/scenes/wallet_label.h"

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/progress/total_coins.h"
#include "game/scenes/layers.h"

namespace game {

engine::GameObject& buildWalletLabel(engine::World& world, engine::Transform* parent,
                                     const glm::vec3& localPosition, float characterSize) {
    engine::World::BuildScope scope(world);
    engine::GameObject& wallet = world.createObject("TotalCoins", parent);
    wallet.setLayer(layers::Ui);
    wallet.transform().setLocalPosition(localPosition);

    engine::GameObject& coin = world.createObject("CoinMark", &wallet.transform());
    coin.setLayer(layers::Ui);
    // The coin scales with the text: a character size of 0.55 gives a radius of 0.22, and the
    // label starts at 0.22 * 1.6 = 0.352, leaving a gap of about 0.13 after the coin.
    const float radius = characterSize * 0.4f;
    coin.addComponent<engine::MeshRenderer>(
        engine::Mesh::cylinder(radius, radius * 0.2f, 16, engine::Axis::Z, engine::rgb(0xFCA311)),
        engine::Material::createUnlit());

    engine::GameObject& label = world.createObject("CoinsText", &wallet.transform());
    label.setLayer(layers::Ui);
    label.transform().setLocalPosition({radius * 1.6f, 0.0f, 0.0f});
    auto& text = label.addComponent<engine::TextMesh>("0");
    // Anchored on the left below, so a longer amount grows away from the coin and does not cover
    // it.
    text.characterSize = characterSize;
    text.anchor = engine::TextAnchor::MiddleLeft;

    wallet.addComponent<TotalCoins>().coinsTxt = &text;
    return wallet;
}

}  // namespace game
