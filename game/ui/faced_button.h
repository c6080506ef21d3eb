#pragma once
// A labelled button with faces its screen swaps (idle and pressed, from buttonFaces), its caption in ink
// in front of the face. The face may sit on a child object (faceChild) when the screen's behaviour
// finds faces by their object's name; the button's own object always keeps the hit name.
//
//   const auto faces = ui::buttonFaces(style::gold);
//   ui::FacedButton buy = ui::facedButton(card, "BuyNitrous", {0.0f, -2.0f, -0.2f}, {3.2f, 1.0f}, faces[0],
//                                         "BUY");
//   shop.BuyNitrousRender = buy.face;
#include <string>
#include <vector>

#include "game/ui/ui_kit.h"

namespace game::ui {

// The two faces of a button of that colour: [0] idle, [1] pressed, as the behaviours index them.
std::vector<TexturePtr> buttonFaces(const glm::vec4& colour);

struct FacedButtonStyle {
    float captionSize = 0.5f;
    int sorting = 2;        // of the face; the caption is drawn one over it
    std::string faceChild;  // empty: the face is on the button's own object
};

struct FacedButton {
    Node node;
    engine::MeshRenderer* face;
};

// Its own material, so that one press shows on this button alone.
FacedButton facedButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        const TexturePtr& face, std::string caption, const FacedButtonStyle& style = {});

}  // namespace game::ui
