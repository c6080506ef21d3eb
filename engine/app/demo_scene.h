#pragma once
// "EngineDemo": a small scene that exercises the engine without any game content: a perspective camera
// tagged "MainCamera", lit coloured boxes (one spinning), a ground plane, fog, 3D text, and an
// orthographic overlay camera of higher depth that draws a panel and a label on its own layer.
namespace engine {

class World;

inline constexpr const char* kEngineDemoScene = "EngineDemo";
inline constexpr int kDemoOverlayLayer = 5;

void buildEngineDemo(World& world);
void registerEngineDemo(World& world, int buildIndex);

}  // namespace engine
