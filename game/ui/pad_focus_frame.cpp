/*
 * Builds the controller's focus behaviour and the highlight it works with, then links the two. The
 * frame is a sibling of the PadFocus object, not its child, so hiding the frame leaves the
 * behaviour's own object active.
 */
#include "game/ui/pad_focus_frame.h"

#include <utility>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/menus/pad_focus.h"

namespace game {

namespace {
constexpr int kFrameSorting = 40;  // over every face and caption of the menus and the HUD
}

PadFocus& buildPadFocus(scene::Node parent, std::function<engine::GameObject*()> screen) {
    scene::Node node = parent.child("PadFocus");
    scene::Node frame = parent.child("FocusFrame");
    auto material = engine::Material::createUnlit(engine::rgb(0xFFD166));
    // All four bars share this one-unit quad and one material: a bar's scale is its size in units,
    // and recolouring the material changes them all.
    const auto bar = engine::Mesh::quad({1.0f, 1.0f});
    for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
        scene::Node b = frame.child(name);
        b.mesh(bar, material);
        b.renderer().sortingOrder = kFrameSorting;
    }
    frame.active(false);
    auto& focus = node.add<PadFocus>();
    focus.screen = std::move(screen);
    focus.frame = frame.object();
    return focus;
}

}  // namespace game
