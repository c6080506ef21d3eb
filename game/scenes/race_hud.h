#pragma once
// The race's HUD: an orthographic camera that sees only the UI layer, and under the root "HUD" the
// in-race group "GameplayUI" (hidden at the crash) with the score, distance, speed and game-over labels
// and the two steering buttons. The HUD and nitrous handles live on the root. The results screen goes
// under the root too, beside the in-race group, so that hiding the group leaves it free to show.
namespace engine {
class GameObject;
class TextMesh;
class Transform;
class World;
}  // namespace engine

namespace game {

struct RaceHud {
    engine::GameObject* root = nullptr;
    engine::GameObject* gameplayUi = nullptr;
    engine::TextMesh* score = nullptr;
    engine::TextMesh* distance = nullptr;
    engine::TextMesh* speed = nullptr;
    engine::TextMesh* gameOver = nullptr;
    engine::GameObject* leftButton = nullptr;
    engine::GameObject* rightButton = nullptr;
};

RaceHud buildRaceHud(engine::World& world);

}  // namespace game
