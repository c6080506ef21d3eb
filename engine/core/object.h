#pragma once
// Base of everything that lives in a World and can be referenced weakly (objects and components).
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Marked when Destroy was requested; the object still exists until the end of the frame.
    bool isDestroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<char>& lifeToken() const { return life_; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<char> life_;  // expires when the object is freed; Ref<T> watches it
};

}  // namespace engine
