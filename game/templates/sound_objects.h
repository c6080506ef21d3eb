#pragma once
// The sound objects of a scene: the "SoundController" object (the controller, its coin source, the
// two effect sources, the brake source and the nitrous boost loop on children) and the ambience object
// "BgSoundsObj" it points at.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class SoundController;

struct SoundObjects {
    engine::GameObject* object = nullptr;  // "SoundController"
    SoundController* controller = nullptr;
    engine::GameObject* ambience = nullptr;  // "BgSoundsObj"
};

SoundObjects buildSoundController(engine::World& world);

}  // namespace game
