/*
 * Builds the traffic-mode panel: two mode buttons, a load bar and a way back, all steered by one
 * levelSelection component on the panel's root. The widgets come first, because the component is
 * then given references to them and the buttons' handlers call into it. A press therefore runs
 * from a button through its lambda to levelSelection, which also holds the slider that shows the
 * load. The root is switched off last, with everything already wired.
 */
#include "game/screens/level_selection_panel.h"

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "engine/render/slider.h"
#include "game/menus/level_selection.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/option_button.h"
#include "game/ui/style.h"

namespace game {

namespace {
constexpr glm::vec2 kOptionSize{4.3f, 2.6f};
constexpr glm::vec2 kBarSize{8.0f, 0.42f};

const ui::OptionStyle kMode{2, 0.4f, -0.5f, 0.7f};

// Both modes share a row and differ in x only. At x 2.35 a button 4.3 wide spans 0.2 to 4.5, so
// the pair has a gap of 0.4 and stays inside the panel's half width of 5.1.
engine::Button& mode(scene::Node parent, const char* name, float x, const char* caption, const char* note) {
    return ui::optionButton(parent, name, {x, 0.75f, 0.2f}, kOptionSize, caption, note, kMode);
}
}  // namespace

LevelSelectionPanel buildLevelSelectionPanel(scene::Node parent, engine::Camera& camera) {
    const menutex::MenuTextures& tex = menutex::shared();
    LevelSelectionPanel out;
    scene::Node root = parent.child("TrafficModeSelection");
    out.root = &root.object();
    // 10.6 against a panel of 10.2 allows a margin of 0.2 on each side.
    ui::fitWidth(root, camera, 10.6f);
    ui::panel(root, "Panel", {0.0f, 0.0f, 0.6f}, {10.2f, 8.4f}, tex.panel, 1);
    ui::text(root, "Title", "TRAFFIC", {0.0f, 3.3f, 0.0f}, style::title);
    ui::text(root, "Heading", "CHOOSE HOW THE HIGHWAY RUNS", {0.0f, 2.5f, 0.0f}, style::heading);
    out.oneWay = &mode(root, "OneWay", -2.35f, "ONE-WAY", "road blocks ahead");
    out.twoWay = &mode(root, "TwoWay", 2.35f, "TWO-WAY", "oncoming lanes");

    scene::Node bar = ui::panel(root, "LoadingBar", {0.0f, -1.55f, 0.3f}, kBarSize, tex.track, 2);
    // The fill has the bar's full size and lies just before it, one step higher in draw order; the
    // slider is given its transform below.
    scene::Node fill = ui::panel(bar, "Fill", {0.0f, 0.0f, -0.05f}, kBarSize, tex.fill, 3);
    ui::text(bar, "Caption", "LOADING...", {0.0f, 0.55f, -0.1f},
             {0.36f, style::white, engine::TextAnchor::MiddleCenter, 3});
    auto& slider = bar.add<engine::Slider>();
    slider.interactable = false;  // it shows the load; nothing drags it
    slider.fill = fill.transform();
    out.loadingbar = &slider;

    out.back = &ui::menuButton(root, "back", {0.0f, -3.05f, 0.2f}, {3.6f, 1.05f}, tex.secondary, "BACK",
                               style::secondaryCaption, 2);

    auto& selection = root.add<levelSelection>();
    selection.uiCamera = camera;
    selection.oneWay = *out.oneWay;
    selection.twoWay = *out.twoWay;
    selection.loadingbar = slider;
    selection.TrafficModeSelection = root.object();
    out.selection = &selection;
    // The lambdas capture the component itself, not the local name, so they stay valid after this
    // function returns, for as long as the component lives.
    out.oneWay->onClick = [&selection] { selection.oneWayButton(); };
    out.twoWay->onClick = [&selection] { selection.twoWayButton(); };
    out.back->onClick = [&selection] { selection.backButton(); };
    root.active(false);
    return out;
}

}  // namespace game
