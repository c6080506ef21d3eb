#pragma once
// The classic garage: a screen of 3D buttons and texts seen by uiCamera, driven by hit names. It
// browses, buys (through the purchase pop-up, or the coin-pack panel when coins are short), upgrades one
// stat per button and starts the race through the loading object. Its selected bike is the static
// BIKEIndex, which the race reads for the bike's stats, close camera view and speedometer; every
// selection here also sets CarSelectionNew::CarIndex (the race's model), so both name the same bike.
//
// Keys while active: Escape released leaves for menuObj. In developer mode only (game::devMode):
// releasing P adds 999999 coins, releasing Q erases every saved entry.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/state/run_state.h"

namespace game {

class BikeSelectionPanel;

class BIKESelection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BgMain;
    engine::Ref<engine::GameObject> _showcase;
    engine::Ref<engine::Camera> uiCamera;
    // Elements 3 to 6: the buy button and the speed, brake and handling upgrade buttons.
    std::vector<engine::Ref<engine::MeshRenderer>> buttonRenders;
    std::vector<std::shared_ptr<engine::Texture>> buttonTexture;  // 0 normal look, 1 pressed look
    std::optional<engine::RaycastHit> hit;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> buyPopUp;
    engine::Ref<engine::GameObject> InAPPMenu;
    engine::Ref<engine::GameObject> loadingLevelObj;
    std::vector<engine::Ref<engine::GameObject>> Buybuttons;  // the per-stat upgrade buttons
    engine::Ref<engine::GameObject> mainmenu;
    engine::Ref<engine::GameObject> bikeSelection;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> menuObj;
    inline static int& BIKEIndex = state::choices.BIKEIndex;  // the selected bike, kept for the process
    std::vector<engine::Ref<engine::GameObject>> BIKEMeshObjs;
    engine::Ref<engine::TextMesh> BIKESpeedDisplayText;
    engine::Ref<engine::TextMesh> BIKEPriceDisplayText;
    engine::Ref<engine::TextMesh> headingText;
    engine::Ref<engine::TextMesh> cash1;
    engine::Ref<engine::TextMesh> cash2;
    engine::Ref<engine::TextMesh> cash3;
    engine::Ref<engine::TextMesh> back;  // held

    void showNextBIKE();
    void showPreviousBIKE();
    void showBIKEINFO();
    void ConfigureUpdateBuyButtons(bool show);
    void purchaseBIKEs();
    void setUpdatePrice();
    BIKESelection();
    // "back" and Backspace: back to the main menu.
    void backToMenu();
    void MouseDown(glm::vec2 position);
    void MouseUp(glm::vec2 position);
    void awake() override;

    void onEnable() override;
    void start() override;
    void update() override;

    static constexpr float kRayLength = 500.0f;

    // The background's scale for an aspect ratio (rounded to two decimals, halves to even): 1.33 and 1.5
    // have their own sizes; any other ratio keeps the scale it has.
    static std::optional<glm::vec3> backgroundScaleFor(float aspect);

private:
    engine::HitActions presses_, releases_;
    void select(int index);
    void configurePanels();
    void upgrade(void (BikeSelectionPanel::*step)(), std::string_view tag);
    std::optional<std::string> castAt(glm::vec2 position);

    engine::Ref<BikeSelectionPanel> bikeSelectionPanel;
};

}  // namespace game
