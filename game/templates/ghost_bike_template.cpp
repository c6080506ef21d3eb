/*
 * Rebuilds the saved best run as a ghost: the record gives both the path and the number of the
 * bike to show. The template makes the meshes and a GhostBike without a path; buildGhostBike moves
 * the path in after instantiating, and any failed check before that leaves the world without a
 * ghost.
 */
#include "game/templates/ghost_bike_template.h"

#include <charconv>
#include <string>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/builder/scene_object.h"
#include "game/content/bike_models.h"
#include "game/content/road_pieces.h"
#include "game/progress/best_run_file.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/race/ghost_bike.h"

namespace game {

engine::Template ghostBikeTemplate(int bike) {
    return {"GhostBike", [bike](engine::World& w) -> engine::GameObject& {
                const content::BikeModel& model = content::bikeModel(bike);
                const auto material = content::vertexColourMaterial();
                scene::Node ghost(w, "GhostBike");
                ghost.mesh(model.body, material);
                ghost.child("Rider").mesh(model.rider, material);
                ghost.child("WheelFront").at(model.frontAxle).mesh(model.frontWheel, material);
                ghost.child("WheelRear").at(model.rearAxle).mesh(model.rearWheel, material);
                ghost.add<GhostBike>();
                return ghost.object();
            }};
}

void buildGhostBike(engine::World& world) {
    if (bestrun::path().empty()) return;
    const auto* store = world.findService<engine::KeyValueStore>();
    // Only a setting of 0 turns the ghost off.
    if (!store || stored::setting(*store, keys::GhostRide, 2) == 0) return;
    std::optional<engine::InputRecord> best = bestrun::load();
    if (!best) return;
    bestrun::Path path = bestrun::pathOf(*best);
    if (path.points.size() < 2) return;
    const std::string modelText = best->setting("bikeModel", "0");
    int model = 0;
    // Text that doesn't start with a number, or one too big for an int, leaves model at 0. A
    // parsed -1 or kBikeCount also becomes 0, so the template gets an index in range.
    std::from_chars(modelText.data(), modelText.data() + modelText.size(), model);
    if (model < 0 || model >= content::kBikeCount) model = 0;
    engine::GameObject& ghost = world.instantiate(ghostBikeTemplate(model));
    if (auto* g = ghost.getComponent<GhostBike>()) g->path = std::move(path);
}

}  // namespace game
