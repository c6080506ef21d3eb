#pragma once
// What the shop screen and the classic garage's dialogs share: their colours, a dialog card with a
// title, and buttons whose two faces the screen's behaviour swaps itself (idle, pressed).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "game/ui/ui_kit.h"

namespace engine {
class MeshRenderer;
}

namespace game::shopui {

inline constexpr glm::vec4 kCard = engine::rgb(0x14213D, 0.94f);
// Opaque, so that it hides the screen behind it whatever that draws with (see-through faces included).
inline constexpr glm::vec4 kDialogCard = engine::rgb(0x14213D);
inline constexpr glm::vec4 kInk = engine::rgb(0xFFFFFF);
inline constexpr glm::vec4 kSoft = engine::rgb(0xD9DEE8);
inline constexpr glm::vec4 kGold = engine::rgb(0xFCA311);
inline constexpr glm::vec4 kDark = engine::rgb(0x14213D);
inline constexpr glm::vec4 kAlert = engine::rgb(0xE63946);

// The two faces of a button: [0] idle, [1] pressed, as the behaviours index them.
std::vector<ui::TexturePtr> buttonFaces(const glm::vec4& colour);

struct FacedButton {
    ui::Node node;
    engine::MeshRenderer* face;
};
// A button named `name` with a caption, showing faces[0]; its own material, so one press shows on it alone.
FacedButton facedButton(ui::Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        const std::vector<ui::TexturePtr>& faces, std::string caption,
                        float captionSize = 0.5f);

// A dialog root under the screen, built inactive (something opens it), with its backing card and title.
// It sits nearer the camera than the screen's own content, and its card has a collider named "Card", so
// the screen's buttons behind it cannot be pressed through it.
ui::Node dialog(const ui::Screen& screen, std::string name, glm::vec2 size, std::string title, float titleY);

}  // namespace game::shopui
