#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the parent/child tree.
// World axes: +x right, +y up, +z forward (the road runs along +z). Euler angles are degrees applied
// z first, then x, then y (roll, pitch, yaw), so a yaw of +90 turns +z toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localMatrix() const;
    const glm::mat4& localToWorld() const;  // cached until this or an ancestor changes
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& axis, float degrees, Space space = Space::Self);

    // Tree.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const { return *children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;  // direct children, then "a/b" paths
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    // Changes on every change of this transform or an ancestor, so renderers and physics compare it to
    // skip work. It is the sum of the own change counts up the parent chain: a change costs one count,
    // not a walk over every descendant, and a reading walks the few ancestors.
    unsigned long long version() const;
    // The same for the world rotation alone: changes when this or an ancestor is turned or reparented,
    // not when it only moves or scales (what a service keeps from a rotation stays while it is equal).
    unsigned long long rotationVersion() const;

    static glm::quat euler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

    // Watching, for a service that keeps its own copy of where things are (physics): a watched
    // transform puts itself on the watcher's list at its first change (an ancestor's counts) after the
    // watcher last took it off, so the watcher visits what moved instead of everything it holds. A
    // transform has one list; watch() counts its watchers and the last unwatch() takes it off. The
    // watcher may leave a record of its own with it (read back with watchRecord()), so that what it
    // finds on its list needs no search.
    void watch(std::vector<Transform*>& moved, void* record = nullptr);
    void unwatch();
    void* watchRecord() const { return watchRecord_; }
    void takenOffMovedList();

private:
    friend class GameObject;
    friend class World;
    void markDirty();
    void invalidateWorld();
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 local_{1.0f};
    mutable bool localDirty_ = true;  // every write of the local values goes through markDirty()
    mutable glm::mat4 world_{1.0f};
    // A stale matrix has stale matrices below it, and a stale watched transform is on its list:
    // invalidateWorld() stops where the matrix is already stale.
    mutable bool worldDirty_ = true;
    unsigned long long version_ = 1;          // own changes (see version())
    unsigned long long rotationChanges_ = 1;  // own turns (see rotationVersion())
    std::vector<Transform*>* movedList_ = nullptr;
    void* watchRecord_ = nullptr;
    int watchers_ = 0;
    bool onMovedList_ = false;
};

template <>
struct LifeTokenOf<Transform> {
    static const std::shared_ptr<char>& get(Transform* t);
};

}  // namespace engine
