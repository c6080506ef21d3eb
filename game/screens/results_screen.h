#pragma once
// The end-of-run results screen: the panel "gameEndMenu" with its labels, captions and coin marks, the
// "NEW" best-score badge, and the two buttons "PlayAgain" and "mainmenu" (each with a box collider, so
// the HUD camera's ray finds them by name; their captions are child texts, so the HUD can swap the
// button faces' textures without losing them).
//
// Layout: in the x/y plane of hudRoot's local space, centred on its origin, every object on layer
// game::layers::Ui, for an orthographic camera looking along +z with orthographicSize 5 (10 units tall);
// the panel is 13 units wide, so it fits 4:3 screens as well as wide ones. Texts sit at z 0, faces
// behind them at positive z.
//
// The root is built inactive: the race controller activates it once per run, which opens the results
// (EndScoreDisplayer) and starts the screen's animation (count-up, then the buttons' entrance).
// Keep the root outside the in-race HUD group that is hidden at the crash, or it can never show.
namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
class World;
}  // namespace engine

namespace game {

class EndScoreDisplayer;

struct ResultsScreen {
    engine::GameObject* root = nullptr;  // "gameEndMenu"
    EndScoreDisplayer* displayer = nullptr;
    engine::GameObject* playAgain = nullptr;  // "PlayAgain"
    engine::GameObject* mainMenu = nullptr;   // "mainmenu"
    // The buttons' faces, whose textures the HUD swaps on press and release.
    engine::MeshRenderer* playAgainFace = nullptr;
    engine::MeshRenderer* mainMenuFace = nullptr;
};

ResultsScreen buildResultsScreen(engine::World& world, engine::Transform* hudRoot);

}  // namespace game
