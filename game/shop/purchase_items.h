#pragma once
// The consumables shop of the menu scene: permanent nitrous units (the race starts with the units bought
// plus 10) and magnet levels (each makes a magnet pickup last one second longer), bought for coins.
// Three 3D buttons seen through the shop's own camera: "BuyNitrous", "BuyMagnet" and "BackBtn".
//
// Every frame a release is handled before a press: the release restores every button's idle look and
// acts on what it was over; the press plays the click and shows the pressed look, which therefore stays
// until the next release anywhere on the screen.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"

namespace engine {
class Camera;
class MeshRenderer;
class TextMesh;
class Texture;
}  // namespace engine

namespace game {

class PurchaseItems : public engine::Behaviour {
public:
    using Textures = std::vector<std::shared_ptr<engine::Texture>>;  // 0 idle, 1 pressed

    engine::Ref<engine::Camera> Cam;
    std::string hitObjName;
    int NitrousCost = 200;
    int MagnetCost = 1000;
    engine::Ref<engine::GameObject> mainmenu;
    engine::Ref<engine::GameObject> Storemenu;
    engine::Ref<engine::TextMesh> NitrousCountTxt;
    engine::Ref<engine::GameObject> MagnetPower1, MagnetPower2, MagnetPower3, MagnetPower4;
    engine::Ref<engine::MeshRenderer> BuyNitrousRender, BuyMagnetRender, BackRender;
    Textures BuyNitrousTexture, BuyMagnetTexture, BackTexture;
    void awake() override;

    void start() override;
    void update() override;

    // The pointer handling of one frame, split for the frame loop: false when the release ended the
    // frame's handling (a nitrous touch at the cap).
    PurchaseItems();
    // "BackBtn" and Backspace: back to the main menu.
    void back();
    bool release(std::string_view name);
    void press(std::string_view name);

private:
    void showMagnetLevel(int level);

    engine::HitActions presses_, releases_;
    bool frameGoesOn_ = true;  // cleared by a release that ends the frame's handling
};

}  // namespace game
