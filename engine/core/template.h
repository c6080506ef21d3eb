#pragma once
// A named recipe that builds an object tree. World::instantiate runs it and places the result; the
// copy's components wake and enable when the recipe is done (fields set by the recipe are in place).
#include <functional>
#include <string>

namespace engine {

class GameObject;
class World;

struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
