/*
 * Builds a JSON snapshot of the running game as one string, which main installs as the
 * describeState hook. The probe looks up services and objects in the world on each call and reads
 * the race figures from static members, so it keeps no state between calls. Button places come
 * from asking the UI system what lies under a grid of points, and names pass through one quoting
 * helper.
 */
#include "app/page_probe.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/screen.h"
#include "engine/render/ui_system.h"
#include "engine/storage/key_value_store.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"
#include "game/results/end_score_displayer.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast keeps UTF-8 bytes of 0x80 and up,
        // which would be negative where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// Each pressable button's hit area, sampled on a grid: its centre as fractions of the screen from the
// top left (as the page's coordinates run).
std::string buttons(engine::World& world) {
    auto* ui = world.findService<engine::UiSystem>();
    auto* screen = world.findService<engine::Screen>();
    if (!ui || !screen) return "[]";
    const glm::vec2 size = screen->size();
    if (size.x < 1 || size.y < 1) return "[]";
    constexpr int kColumns = 64, kRows = 96;
    struct Area {
        std::string name;
        glm::vec2 sum{0.0f};
        int hits = 0;
    };
    // Keyed by pointer, so buttons sharing a name stay separate; the output order follows
    // addresses, not the layout.
    std::map<engine::Button*, Area> areas;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const glm::vec2 f{(column + 0.5f) / kColumns, (row + 0.5f) / kRows};
            // buttonAt takes y from the bottom, hence the flip: row 0 has f.y of about 0.005 and
            // asks near 0.995 of the height.
            engine::Button* b = ui->buttonAt(world, {f.x * size.x, (1.0f - f.y) * size.y});
            if (!b || !b->interactable) continue;
            Area& a = areas[b];
            a.name = b->gameObject().name();
            a.sum += f;
            ++a.hits;
        }
    }
    std::string out = "[";
    for (const auto& [button, a] : areas) {
        // An entry exists only once a sample has hit it, so hits is at least 1.
        const glm::vec2 c = a.sum / static_cast<float>(a.hits);
        if (out.size() > 1) out += ",";
        out += "{\"name\":" + quoted(a.name) + ",\"x\":" + std::to_string(c.x) +
               ",\"y\":" + std::to_string(c.y) + "}";
    }
    return out + "]";
}

}  // namespace

std::string pageProbe(engine::World& world) {
    using game::GamePlayController;
    const engine::SceneInfo* scene = world.activeScene();
    auto* store = world.findService<engine::KeyValueStore>();
    const auto* bike = world.findObjectOfType<game::playerBIKEControl>();
    // A balance of -1 means there is no store.
    std::string out = "{\"scene\":" + quoted(scene ? scene->name : "") +
                      ",\"balance\":" + std::to_string(store ? store->getInt("TotalCoins") : -1) +
                      ",\"paused\":" + (world.time().timeScale == 0.0 ? "true" : "false") +
                      ",\"ended\":" + (GamePlayController::isGameEnded ? "true" : "false") +
                      ",\"coins\":" + std::to_string(GamePlayController::collectedCoinsCounts) +
                      ",\"distance\":" + std::to_string(GamePlayController::distanceTravelled) +
                      ",\"score\":" + std::to_string(GamePlayController::score);
    // Without a bike the key is left out, so readers must treat it as optional.
    if (bike) out += ",\"bikeX\":" + std::to_string(bike->transform().position().x);
    // The results screen, while it shows: what the run earned.
    if (const auto* results = world.findObjectOfType<game::EndScoreDisplayer>();
        results && results->isActiveAndEnabled())
        out += ",\"earned\":" + std::to_string(results->totalCash);
    return out + ",\"buttons\":" + buttons(world) + "}";
}
