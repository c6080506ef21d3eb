/*
 * Builds one labelled stat row: a dark track, then three bars stacked over it, each a pivot with a
 * quad as its child. The returned pivots let the caller show a value by x-scale alone.
 */
#include "game/ui/stat_bars.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace game::ui {

StatBars statBars(Node parent, std::string name, std::string tag, std::string label, const glm::vec3& at,
                  const StatBarsStyle& style) {
    Node row = parent.child(std::move(name)).at(at);
    row.tag(std::move(tag));
    text(row, "Label", std::move(label), style.labelAt, style.label);
    // A panel is placed by its centre, so half the length is added to the left end: left 0 and
    // length 3 put it at 1.5, spanning 0 to 3.
    panel(row, "Track", {style.left + style.length / 2.0f, 0.0f, style.trackZ},
          glm::vec2(style.length, style.barHeight) + style.trackMargin,
          engine::Material::createUnlit(style.track), 1);
    const struct {
        const char* name;
        glm::vec4 colour;
    } bars[] = {{"red", style.red}, {"yellow", style.yellow}, {"green", style.green}};
    engine::GameObject* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        Node bar = row.child(bars[i].name)
                       .at({style.left, 0.0f, style.barZ - style.barStep * static_cast<float>(i)});
        // Shifted half its length from the pivot, the quad grows rightward only: at x-scale 0.5 a
        // length of 3 covers 0 to 1.5.
        panel(bar, "Fill", {style.length / 2.0f, 0.0f, 0.0f}, {style.length, style.barHeight},
              engine::Material::createUnlit(bars[i].colour), 2 + i);
        bar.scale({0.0f, 1.0f, 1.0f});  // empty until the garage shows a bike
        made[i] = &bar.object();
    }
    return {row, made[0], made[1], made[2]};
}

}  // namespace game::ui
