#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

namespace {
// The snapshots of a hierarchy's refresh, kept between refreshes so that switching an effect on and
// off every few frames allocates nothing; one pair per level, since a callback may switch another.
struct RefreshBuffers {
    std::vector<Ref<GameObject>> nodes;
    std::vector<Ref<Component>> comps;
};
thread_local std::vector<std::unique_ptr<RefreshBuffers>> refreshPool;
thread_local size_t refreshDepth = 0;

struct RefreshLevel {
    RefreshBuffers& buffers;
    RefreshLevel() : buffers(take()) {}
    ~RefreshLevel() {
        buffers.nodes.clear();
        buffers.comps.clear();
        --refreshDepth;
    }
    RefreshLevel(const RefreshLevel&) = delete;
    RefreshLevel& operator=(const RefreshLevel&) = delete;
    static RefreshBuffers& take() {
        if (refreshDepth == refreshPool.size()) refreshPool.push_back(std::make_unique<RefreshBuffers>());
        return *refreshPool[refreshDepth++];
    }
};
}  // namespace

void GameObject::refreshHierarchy() {
    if (!built_) return;
    // Snapshot: callbacks may add children or components while we walk.
    RefreshLevel level;
    std::vector<Ref<GameObject>>& nodes = level.buffers.nodes;
    std::vector<Ref<Component>>& comps = level.buffers.comps;
    visit(true, [&](GameObject& g) {
        nodes.emplace_back(g);
        return true;
    });
    for (auto& n : nodes) {
        GameObject* g = n.get();
        if (!g) continue;
        comps.clear();
        for (auto& c : g->components_) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (Component* cp = c.get()) cp->refreshLive();
    }
}

void GameObject::onParentChanged() {
    refreshHierarchy();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner must be set before refreshLive, which returns at once without one.
    c->owner_ = this;
    ++componentsVersion_;
    ++componentsEpoch_;
    Component* raw = c.get();
    // Objects with components mostly have a few: one allocation instead of a growing run, and none for
    // the bare grouping objects.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(c));
    if (built_) raw->refreshLive();
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    // The old tag is kept because the world needs it along with the new one.
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    world_.retag(*this, old);
}

bool GameObject::hasVisibilityListener() const {
    for (auto& c : components_)
        if (c->listensForVisibility_ && !c->isDestroyRequested()) return true;
    return false;
}

bool GameObject::sendMessage(std::string_view method, bool requireReceiver) {
    bool any = false;
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : components_)
        if (auto* b = componentAs<Behaviour>(c.get()); b && !b->isDestroyRequested() && b->hasCall(method))
            receivers.emplace_back(b);
    for (auto& r : receivers) {
        if (Behaviour* b = r.get()) {
            any = true;
            world_.guard(b, method, [&] { b->call(method); });
        }
    }
    if (!any && requireReceiver)
        Log::error("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'");
    return any;
}

}  // namespace engine
