/*
 * Builds the two parts of the loading display as siblings, a backdrop with its caption and a
 * spinning ring, so that each can be activated on its own. The ring's animation is prepared up
 * front: one texture is drawn per frame, each gets its own material, and LoadingSpin receives the
 * list. Both parts are left inactive, and their objects are returned for the caller to activate.
 */
#include "game/screens/loading_screen.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/menus/loading_spin.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"

namespace game {
namespace {

constexpr int kRingPixels = 128;
constexpr int kSorting = 40;  // over every screen of the camera

// Frame `lit` of the ring: seven dots round the centre, dot `lit` bright and the one before it fading.
std::shared_ptr<engine::Texture> ringFrame(int lit) {
    auto texture = std::make_shared<engine::Texture>(kRingPixels, kRingPixels, glm::vec4(0.0f));
    const float c = kRingPixels / 2.0f;
    for (int dot = 0; dot < LoadingSpin::kFrames; ++dot) {
        // Dot 0 sits at +y and later dots move towards +x. With centre 64 and ring radius 46, plus
        // 9 for a dot, the pixels stay within about 8 to 119 of the 128, so none falls outside the
        // texture.
        const float a = 6.2831853f * static_cast<float>(dot) / LoadingSpin::kFrames;
        const float cx = c + 0.36f * kRingPixels * std::sin(a);
        const float cy = c + 0.36f * kRingPixels * std::cos(a);
        glm::vec4 colour = style::muted;
        colour.a = 0.45f;
        if (dot == lit) colour = style::gold;
        // The modulo closes the ring: for lit 0 the fading dot is the last one, as (6 + 1) % 7 is
        // 0.
        if ((dot + 1) % LoadingSpin::kFrames == lit) colour = glm::mix(style::muted, style::gold, 0.5f);
        for (int y = -9; y <= 9; ++y)
            for (int x = -9; x <= 9; ++x)
                if (x * x + y * y <= 81)
                    texture->setPixel(static_cast<int>(cx) + x, static_cast<int>(cy) + y, colour);
    }
    return texture;
}

}  // namespace

LoadingScreen buildLoadingScreen(ui::Node parent, const glm::vec3& at) {
    LoadingScreen out;
    ui::Node bg =
        ui::panel(parent, "BgMain", at + glm::vec3(0.0f, 0.0f, 0.5f), {80.0f, 40.0f},
                  engine::Material::createUnlit(glm::vec4(1.0f), menutex::shared().backdrop), kSorting);
    // Sorting 42, above the backdrop's 40 and the ring's 41.
    ui::text(bg, "Caption", "LOADING", {0.0f, -1.6f, -0.2f}, style::over(style::title, kSorting + 2));
    bg.active(false);
    out.BgMain = &bg.object();

    std::vector<std::shared_ptr<engine::Material>> frames;
    for (int k = 0; k < LoadingSpin::kFrames; ++k)
        frames.push_back(engine::Material::createUnlit(glm::vec4(1.0f), ringFrame(k)));
    ui::Node ring = ui::panel(parent, "LoadingLevel", at + glm::vec3(0.0f, 0.6f, 0.0f), {2.2f, 2.2f},
                              frames[0], kSorting + 1);
    auto& spin = ring.add<LoadingSpin>();
    spin._loadingMaterials = frames;
    // The scene load begins when this object first starts, so leaving it active would begin the
    // load unasked.
    ring.active(false);
    out.loadingLevelObj = &ring.object();
    out.spin = &spin;
    return out;
}

}  // namespace game
