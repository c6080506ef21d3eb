#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/game_object.h"

namespace engine {

const std::shared_ptr<char>& LifeTokenOf<Transform>::get(Transform* t) {
    return t->gameObject().lifeToken();
}

Transform::~Transform() {
    if (onMovedList_) std::erase(*movedList_, this);
}

unsigned long long Transform::version() const {
    unsigned long long v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

void Transform::markDirty() {
    ++version_;
    localDirty_ = true;
    invalidateWorld();
}

void Transform::invalidateWorld() {
    // Already stale: so is everything below (a matrix is only made after its parent's), and what is
    // watched there is on its list already (taking it off makes its matrix).
    if (worldDirty_) return;
    worldDirty_ = true;
    if (movedList_ && !onMovedList_) {
        onMovedList_ = true;
        movedList_->push_back(this);
    }
    for (Transform* c : children_) c->invalidateWorld();
}

void Transform::watch(std::vector<Transform*>& moved, void* record) {
    if (watchers_++ == 0) {
        movedList_ = &moved;
        watchRecord_ = record;
        localToWorld();  // a fresh matrix: the next change of it or an ancestor reaches the list
    }
}

void Transform::unwatch() {
    if (watchers_ == 0 || --watchers_ > 0) return;
    if (onMovedList_) std::erase(*movedList_, this);
    onMovedList_ = false;
    movedList_ = nullptr;
    watchRecord_ = nullptr;
}

void Transform::takenOffMovedList() {
    onMovedList_ = false;
    localToWorld();  // as in watch(): the next change puts it back on the list
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::quat Transform::euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // A turn about one axis (every spin tween) is that axis's rotation alone: the identity factors of
    // the other two change no bit of it, so the result is the same without their sines and products.
    if (d.x == 0.0f && d.z == 0.0f) return glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    if (d.y == 0.0f && d.z == 0.0f) return glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (d.x == 0.0f && d.y == 0.0f) return glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    // Inverse of euler(): R = Ry * Rx * Rz. Results in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // asin keeps x within 90 degrees of zero, so a pitch of 120 comes back as the equal rotation x
    // 60, y 180, z 180.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 the y and z turns share one axis and only their combination is known,
        // so y takes all of it.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Rounding noise just below a full turn reads as 0; -90 becomes 270 above.
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(euler(degrees));
}

const glm::mat4& Transform::localMatrix() const {
    // Kept until the local values change: a part that sits still on a moving vehicle gets a new world
    // matrix every frame, its own part of it stays.
    if (localDirty_) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
        m *= glm::mat4_cast(localRotation_);
        local_ = glm::scale(m, localScale_);
        localDirty_ = false;
    }
    return local_;
}

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // A clean flag implies clean ancestors, since markDirty reaches every descendant. The
        // recursion therefore stops at the first clean ancestor.
        world_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    // A root's matrix has its own position as the last column, each part summed with zeros, which
    // turns a -0 into +0 and changes no other bit: adding +0 gives the same without making the matrix.
    if (!parent_) return localPosition_ + glm::vec3(0.0f);
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Multiplies quaternions instead of decomposing the matrix, so scale in the chain cannot
    // distort the result.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A per-axis product that ignores rotation; skew from a rotated child under an unevenly scaled
    // parent is not represented.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // Needs an invertible parent matrix, so no ancestor may have a zero scale on an axis.
    setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)));
}

void Transform::setRotation(const glm::quat& q) {
    if (!parent_) {
        setLocalRotation(q);
        return;
    }
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(euler(degrees));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // A Self delta is rotated but not scaled, so the object moves by the delta's own length in
    // world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    // No turn, no change: spinning by a paused frame's zero must not wear the rotation's last bits
    // (renormalising it each frame), which would also make a still screen look moving.
    if (eulerDegrees == glm::vec3(0.0f)) return;
    const glm::quat r = euler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const glm::vec3& axis, float degrees, Space space) {
    if (degrees == 0.0f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    // The version is summed up the chain: the own count takes the old ancestors' share, so the sum
    // under the new parent is past every value it had before (and so are the descendants').
    if (parent_) version_ += parent_->version();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            const glm::vec3 ps = parent_->lossyScale();
            localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                    ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localScale_ = ws;
        }
        markDirty();
        setRotation(wr);
        setPosition(wp);
    } else {
        markDirty();
    }
    owner_.onParentChanged();
}

Transform* Transform::find(std::string_view childName) const {
    const auto slash = childName.find('/');
    const std::string_view head = childName.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() == head) {
            if (slash == std::string_view::npos) return c;
            // For "arm/hand", an "arm" without a "hand" does not end the search; later siblings of
            // the same name are tried too.
            if (Transform* t = c->find(childName.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
