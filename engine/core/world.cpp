/*
 * Drives a running scene: it creates and frees objects, wakes and starts behaviours, fires timers
 * and routines, switches scenes and orders each frame. Nearly everything a callback asks for is
 * deferred: builds collect until the outermost scope closes, destroys until flushDestroys, scene
 * loads until the end of step. Lists that callbacks can change while they are walked are therefore
 * marked, nulled or read by index, and cleaned up once the walk is over. Flags on the objects and
 * components (destroyRequested_, doomed_, built_, awoken_, started_) carry the state from one
 * stage to the next.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <utility>

namespace engine {

namespace {
// With fixed steps of 0.02 s this covers at most 0.16 s of scaled time per frame; step() cuts down
// what is left over.
constexpr int kMaxFixedStepsPerFrame = 8;
// Sums of many frame times land slightly beside the exact value. With this tolerance a call due at
// 1.0 still fires in the frame whose time comes out as 0.9999999999, not one frame later.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

World::World(std::uint64_t seed) : random_(seed), sceneryRandom_(seed ^ 0x9E3779B97F4A7C15ull) {}

World::~World() {
    // Tear down like a scene change: disable and destroy hooks still run, children first.
    for (auto& o : objects_) o->destroyRequested_ = true;
    // The objects were marked directly and are not in destroyQueue_, so the pass has to find them
    // by a scan.
    destroyPending_ = true;
    destroyScan_ = true;
    timers_.clear();
    routines_.clear();
    // Each pass may leave requests made by its hooks for the next one. The limit of 8 ends the
    // teardown even if hooks keep creating and destroying objects.
    for (int pass = 0; pass < 8 && destroyPending_; ++pass) flushDestroys();  // and what the hooks asked for
    // Services go after the destroy hooks, so onDestroy can still look them up. The lists cleared
    // first hold plain pointers to what services_ owns.
    serviceOrder_.clear();
    for (auto& list : hookServices_) list.clear();
    serviceSlots_.clear();
    services_.clear();
}

// With a component the line reads "Error in 'Door' (update): text"; with a null one it reads
// "Error (scene Level): text". An empty phase drops its brackets.
void World::reportError(const Component* where, std::string_view phase, std::string_view what) const {
    std::string line = "Error";
    if (where) line += " in '" + where->gameObject().name() + "'";
    if (!phase.empty()) line += " (" + std::string(phase) + ")";
    line += ": ";
    line += what;
    Log::error(line);
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    // objects_ is only appended to and erased from, so sorting by this number gives the same order
    // as walking objects_. destroyPass relies on that.
    g.createdOrder_ = createdCount_++;
    if (parent) g.transform().setParent(parent, false);
    // Inside a build scope the object stays unbuilt and waits in pendingBuild_ for endBuild;
    // outside one it counts as built straight away.
    if (buildDepth_ > 0)
        pendingBuild_.push_back(&g);
    else
        g.built_ = true;
    return g;
}

void World::beginBuild() {
    ++buildDepth_;
}

void World::endBuild() {
    // Only the outermost scope wakes anything, so a template instantiated by a scene builder wakes
    // together with the rest of the scene.
    if (buildDepth_ > 1) {
        --buildDepth_;
        return;
    }
    // Still "building" while the copies wake: a destroy asked for in awake waits until they all woke,
    // and objects created meanwhile wake in a later round of this loop.
    while (!pendingBuild_.empty()) {
        std::vector<Ref<GameObject>> built;
        built.reserve(pendingBuild_.size());
        // The whole round is marked built before its first component wakes, so an awake hook never
        // meets a half-built neighbour from the same round.
        for (GameObject* g : pendingBuild_) {
            g->built_ = true;
            built.emplace_back(g);
        }
        pendingBuild_.clear();
        // Wake and enable in creation order (parents are created before their children).
        for (auto& r : built) {
            GameObject* g = r.get();
            if (!g) continue;
            // A copy, because an awake hook may add components and so move the storage of
            // components_ during the walk.
            std::vector<Ref<Component>> comps;
            for (auto& c : g->components_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (Component* cp = c.get()) cp->refreshLive();
        }
    }
    --buildDepth_;
    // During a frame the destroys wait for the end of step(); outside one they run here, now that
    // the depth is back to zero.
    if (!inFrame_) flushDestroys();
}

GameObject& World::instantiate(const Template& tmpl) {
    if (!tmpl.build) throw MissingReference("empty template '" + tmpl.name + "'");
    GameObject* root = nullptr;
    {
        // The inner block closes the scope before the return, so the copy is awake when the caller
        // gets it, unless an outer scope is still open.
        BuildScope scope(*this);
        root = &tmpl.build(*this);
    }
    return *root;
}

GameObject& World::instantiate(const Template& tmpl, const glm::vec3& position) {
    if (!tmpl.build) throw MissingReference("empty template '" + tmpl.name + "'");
    GameObject* root = nullptr;
    {
        BuildScope scope(*this);
        root = &tmpl.build(*this);
        // Set before the scope closes, so awake hooks already see the final position.
        root->transform().setPosition(position);
    }
    return *root;
}

GameObject& World::instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation) {
    if (!tmpl.build) throw MissingReference("empty template '" + tmpl.name + "'");
    GameObject* root = nullptr;
    {
        BuildScope scope(*this);
        root = &tmpl.build(*this);
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    return *root;
}

void World::destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds > 0.0) {
        // The due time is absolute scaled time, so a time scale of 0 holds it. runDelayedDestroys
        // later calls this method again without a delay.
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    // A second request for the same object is dropped, so it is queued once.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
    destroyPending_ = true;
    if (!inFrame_ && buildDepth_ == 0) flushDestroys();
}

void World::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    ++component.gameObject().componentsVersion_;
    ++GameObject::componentsEpoch_;
    // The owner is queued, not the component; destroyPass then looks for the marked components in
    // it. Two components destroyed on one object queue it twice, which the pass evens out.
    componentDestroyQueue_.push_back(&component.gameObject());
    destroyPending_ = true;
    // A destroyed component stops taking part at once (a destroyed collider reports nothing more).
    component.refreshLive();
    if (!inFrame_ && buildDepth_ == 0) flushDestroys();
}

void World::dontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, the only place unloadScene looks, so keeping a child keeps its
    // whole tree.
    object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

// Walks the objects in creation order and returns the first match. An object already asked to go
// is skipped even though it is not freed yet.
GameObject* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";

// Tag versions are unique across worlds, so that one never matches what a reader kept of another.
unsigned long long nextTagsVersion() {
    static std::atomic<unsigned long long> next{1};
    return next++;
}
}  // namespace

// The object already carries its new tag here; the caller hands in the old one. Going from "Red"
// to "Blue" removes it from the "Red" list and appends it to the end of the "Blue" one.
void World::retag(GameObject& g, std::string_view oldTag) {
    tagsVersion_ = nextTagsVersion();
    if (oldTag != kUntagged)
        if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) std::erase(it->second, &g);
    // Untagged objects are never indexed, which is why taggedObjects("Untagged") is empty.
    if (g.tag() == kUntagged) return;
    auto it = tagIndex_.find(std::string_view(g.tag()));
    if (it == tagIndex_.end()) it = tagIndex_.emplace(g.tag(), std::vector<GameObject*>{}).first;
    it->second.push_back(&g);
}

// The reference is to the index's own list: a retag or an object being freed changes it under a
// caller that is still walking it.
const std::vector<GameObject*>& World::taggedObjects(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    const auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? none : it->second;
}

// The order between different tags is that of the hash map and not to be relied on; within one tag
// it is the order of taking it. An empty part matches every tag.
void World::collectTaggedContaining(std::string_view part, std::vector<GameObject*>& out) const {
    for (const auto& [tag, list] : tagIndex_)
        if (tag.find(part) != std::string::npos) out.insert(out.end(), list.begin(), list.end());
}

// The object and everything below it, each once.
void World::collectDoomed(GameObject& g, std::vector<GameObject*>& out) {
    // Parent and child may both have been asked to go; the mark keeps the child from being listed
    // twice.
    if (g.doomed_) return;
    g.doomed_ = true;
    g.destroyRequested_ = true;
    out.push_back(&g);
    for (Transform* child : g.transform().children_) collectDoomed(child->gameObject(), out);
}

void World::flushDestroys() {
    // A hook of this pass that asks for more destroys gets them in the next pass, not halfway through.
    if (!destroyPending_ || flushing_) return;
    flushing_ = true;
    destroyPass();
    flushing_ = false;
}

// Works in a fixed order: collect what goes, run its hooks, remove single components, clean the
// queues, unlink, then free. Nothing is freed before every hook has run, so hooks can still reach
// the other objects that are going.
void World::destroyPass() {
    // Cleared before the hooks run, so that a request made by one of them sets it again for the
    // next pass.
    destroyPending_ = false;
    // Everything below a destroyed object goes with it; the objects in the world's order.
    std::vector<GameObject*> doomed;
    if (destroyScan_) {
        destroyScan_ = false;
        for (auto& o : objects_) {
            if (o->destroyRequested_) continue;
            // Climbs the whole parent chain, so a marked ancestor is found at any height and
            // whatever the order of objects_.
            for (const Transform* p = o->transform().parent(); p; p = p->parent()) {
                if (p->gameObject().destroyRequested_) {
                    o->destroyRequested_ = true;
                    break;
                }
            }
        }
        // This also picks up objects still waiting in destroyQueue_, since they carry the same
        // mark; their queue entries are dropped further down.
        for (auto& o : objects_)
            if (o->destroyRequested_) {
                o->doomed_ = true;
                doomed.push_back(o.get());
            }
    } else {
        std::vector<GameObject*> asked;
        asked.swap(destroyQueue_);  // asked for during the hooks below: the next pass
        for (GameObject* g : asked) collectDoomed(*g, doomed);
        std::sort(doomed.begin(), doomed.end(), [](const GameObject* a, const GameObject* b) {
            return a->createdOrder_ < b->createdOrder_;
        });
    }
    // Hooks: children first (deepest first), so a parent's onDestroy still sees live children gone.
    auto depth = [](const GameObject* g) {
        int d = 0;
        for (const Transform* p = g->transform().parent(); p; p = p->parent()) ++d;
        return d;
    };
    // A grandchild at depth 2 goes before its parent at 1 and the root at 0. The sort is stable,
    // so objects of equal depth keep their creation order.
    std::stable_sort(doomed.begin(), doomed.end(),
                     [&](const GameObject* a, const GameObject* b) { return depth(a) > depth(b); });
    for (GameObject* g : doomed) {
        // All components of the object are disabled before the first onDestroy runs on it. Those
        // that never woke get no onDestroy.
        for (auto& c : g->components_) {
            c->destroyRequested_ = true;
            c->refreshLive();  // disable hook
        }
        for (auto& c : g->components_)
            if (c->awoken_) guard(c.get(), "onDestroy", [&] { c->internalDestroy(); });
    }
    // Components destroyed on their own (objects that stay), in the objects' order.
    std::vector<GameObject*> losing;
    losing.swap(componentDestroyQueue_);
    std::sort(losing.begin(), losing.end(),
              [](const GameObject* a, const GameObject* b) { return a->createdOrder_ < b->createdOrder_; });
    // Only neighbours are compared, so this depends on the sort just above.
    losing.erase(std::unique(losing.begin(), losing.end()), losing.end());
    for (GameObject* o : losing) {
        // The components of such an object are handled with the object itself, either above or in
        // the next pass if a hook has only now asked for it.
        if (o->destroyRequested_) continue;
        auto& comps = o->components_;
        for (auto& c : comps)
            if (c->destroyRequested_ && c->awoken_ && !c->live_) {
                guard(c.get(), "onDestroy", [&] { c->internalDestroy(); });
                c->awoken_ = false;  // ran its hook
            }
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->destroyRequested_; });
    }
    // What was asked for by the hooks waits for the next pass; what goes now leaves the queues.
    auto going = [](const GameObject* g) { return g->doomed_; };
    // The queues hold plain pointers, so entries for objects about to be freed must leave before
    // the next pass reads them.
    std::erase_if(destroyQueue_, going);
    std::erase_if(componentDestroyQueue_, going);
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) destroyPending_ = true;
    if (doomed.empty()) return;
    // Unlink, then free. Detaching from a parent that stays must not re-run hierarchy refreshes.
    for (GameObject* g : doomed) {
        Transform& t = g->transform();
        // Only a parent that stays needs its child list corrected; links inside the doomed trees
        // are simply cleared.
        if (Transform* p = t.parent(); p && !p->gameObject().destroyRequested_) std::erase(p->children_, &t);
        t.parent_ = nullptr;
        t.children_.clear();
    }
    // The tag index holds plain pointers too, so it has to let go of these objects before they are
    // freed.
    for (GameObject* g : doomed)
        if (g->tag() != kUntagged)
            if (auto it = tagIndex_.find(std::string_view(g->tag())); it != tagIndex_.end()) {
                std::erase(it->second, g);
                tagsVersion_ = nextTagsVersion();
            }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->doomed_; });
    compactLive();
}

// ---------------------------------------------------------------- behaviours

namespace {
constexpr unsigned kPhaseBits[3] = {phase::kUpdate, phase::kFixedUpdate, phase::kLateUpdate};

size_t phaseIndex(unsigned phase) {
    return phase == phase::kUpdate ? 0 : phase == phase::kFixedUpdate ? 1 : 2;
}
}  // namespace

// Puts a behaviour on the list of each phase it defines, or takes it off. phaseSlots_ remembers
// its place in each list, with -1 for none, so leaving needs no search.
void World::behaviourLive(Behaviour& b, bool live) {
    if (live) {
        for (size_t k = 0; k < 3; ++k) {
            if (!(b.phases_ & kPhaseBits[k])) continue;
            b.phaseSlots_[k] = static_cast<long long>(live_[k].size());
            live_[k].push_back(&b);
        }
        // startQueued_ keeps a behaviour that is disabled and enabled again before the next
        // runStarts from being queued twice.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(b);
        }
    } else {
        for (size_t k = 0; k < 3; ++k) {
            if (b.phaseSlots_[k] < 0) continue;
            // The slot is emptied, not erased, because eachLive may be walking this list by index;
            // compactLive closes the gap later.
            live_[k][static_cast<size_t>(b.phaseSlots_[k])] = nullptr;
            b.phaseSlots_[k] = -1;
            liveDirty_ = true;
        }
    }
}

// Closing gaps shifts the entries, so their slots are numbered anew: [A, null, C] becomes [A, C]
// and C moves from slot 2 to 1. This must not run while eachLive walks a list.
void World::compactLive() {
    if (!liveDirty_) return;
    liveDirty_ = false;
    for (size_t k = 0; k < 3; ++k) {
        std::erase(live_[k], nullptr);
        for (size_t i = 0; i < live_[k].size(); ++i) live_[k][i]->phaseSlots_[k] = static_cast<long long>(i);
    }
}

template <class F>
void World::eachLive(unsigned phase, F&& f) {
    // Behaviours that go live during this pass wait for the next one; those whose class does not
    // define the phase are not on its list (the call would do nothing).
    const std::vector<Behaviour*>& list = live_[phaseIndex(phase)];
    // The length is taken once, so later arrivals are left out, while each entry is read by index
    // because the list may grow and move.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_) f(*b);
    }
}

template <class F>
void World::eachService(Service::Hook hook, F&& f) {
    // Turns the hook's single bit into an index: a bit value of 4 gives 2. The hook must therefore
    // have exactly one bit set.
    const int k = std::countr_zero(static_cast<unsigned>(hook));
    std::vector<Service*>& list = hookServices_[k];
    if (hookListStale_[k]) {
        hookListStale_[k] = false;
        list.clear();
        for (Service* s : serviceOrder_)
            if (!s->leavesEmpty(hook)) list.push_back(s);
    }
    // By index, read again after each call: a hook may add a service (appended, called in this same
    // pass) or replace one (in place).
    for (size_t i = 0; i < list.size(); ++i) {
        f(*list[i]);
        // Only noted here, as erasing now would shift the services still to be called; the next
        // pass rebuilds the list without it.
        if (list[i]->leavesEmpty(hook)) hookListStale_[k] = true;
    }
}

// addService has already put the new service into serviceOrder_, so a list rebuilt from it later
// finds the new one in the old position.
void World::replaceInHookLists(Service* old, Service* now) {
    for (int k = 0; k < Service::kHookCount; ++k) {
        auto& list = hookServices_[static_cast<size_t>(k)];
        if (auto it = std::find(list.begin(), list.end(), old); it != list.end())
            *it = now;
        else
            hookListStale_[static_cast<size_t>(k)] = true;  // the old one was known empty: find the new one
    }
}

void World::runStarts() {
    // Repeats until nothing is queued, so a behaviour enabled by another's start() is started in
    // this same call.
    while (!startQueue_.empty()) {
        // Two buffers traded back and forth keep their capacity: a frame's starts allocate nothing.
        std::vector<Ref<Behaviour>> queue = std::exchange(startsRunning_, {});
        queue.swap(startQueue_);
        for (auto& r : queue) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_) continue;
            if (!b->isActiveAndEnabled()) continue;  // queued again when it is next enabled
            // Set before the call, so a start() that throws is not tried again and the behaviour
            // still gets its updates.
            b->started_ = true;
            guard(b, "start", [&] { b->start(); });
        }
        queue.clear();
        startsRunning_ = std::move(queue);
    }
}

// ---------------------------------------------------------------- timers

void World::addTimer(Behaviour& b, std::string_view name, double delay, double rate) {
    // A negative delay counts as zero. A negative rate means the call fires once.
    timers_.push_back(
        {Ref<Behaviour>(b), std::string(name), time_.time + std::max(0.0, delay), rate, timerSeq_++});
}

void World::cancelTimers(const Behaviour& b, std::optional<std::string_view> name) {
    // Only marked, since the call may come from a timer that runTimers is firing; runTimers erases
    // the marked ones at its end.
    for (auto& t : timers_)
        if (t.target.get() == &b && (!name || t.name == *name)) t.cancelled = true;
}

bool World::hasTimer(const Behaviour& b, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.target.get() == &b && t.name == name;
    });
}

void World::runTimers() {
    // Due times are absolute scaled time: a call set for 1 s at time t fires in the first frame whose
    // time reaches t + 1, however the frames fall, and a pause holds it because time stands still.
    const double now = time_.time + kTimeEpsilon;
    const unsigned long long passStart = timerSeq_;  // a timer added while firing waits for a later frame
    for (;;) {
        Timer* due = nullptr;
        // Picks the earliest due timer anew for each firing, because a callback may add or cancel
        // timers. Due times within the tolerance of each other go by sequence number.
        for (auto& t : timers_) {
            if (t.cancelled || t.due > now || t.seq >= passStart) continue;
            if (!due || t.due < due->due - kTimeEpsilon ||
                (std::abs(t.due - due->due) <= kTimeEpsilon && t.seq < due->seq))
                due = &t;
        }
        if (!due) break;
        Behaviour* b = due->target.get();
        // Copied, because a timer added by the callback can move timers_ and leave due pointing
        // nowhere.
        const std::string name = due->name;
        if (due->rate >= 0.0 && b) {
            // A repeating call fires at most once a frame; a long frame does not replay missed beats.
            const double rate = std::max(due->rate, Time::fixedDeltaTime);
            due->due += rate;
            // With rate 0.5, due 1.0 and a frame at 2.2, the next beat at 1.5 is already past, so
            // it becomes 2.7. The fresh sequence number then keeps the timer out of the rest of
            // this pass.
            if (due->due <= now) due->due = time_.time + rate;
            due->seq = timerSeq_++;
        } else {
            due->cancelled = true;
        }
        if (b) {
            if (!b->hasCall(name))
                reportError(b, "invoke", "no method named '" + name + "' to call");
            else
                guard(b, name, [&] { b->call(name); });
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.target; });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::addRoutine(Behaviour& b, Routine r) {
    if (!r.valid()) return 0;
    const RoutineHandle id = ++routineSeq_;
    // Runs at once up to its first wait, like a direct call.
    auto h = r.handle();
    guard(&b, "routine", [&] { h.resume(); });
    armWait(h.promise().wait);
    // An exception the routine stored in its promise does not reach the guard above, so it is
    // unpacked and reported here.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            reportError(&b, "routine", e.what());
        } catch (...) {
            reportError(&b, "routine", "unknown error");
        }
        return id;
    }
    // A routine that finished without waiting is not kept; its id is still returned but matches no
    // entry.
    if (h.done()) return id;
    routines_.push_back({Ref<Behaviour>(b), std::move(r), id});
    return id;
}

void World::armWait(RoutineWait& w) const {
    // Seconds count from the moment the routine suspended, in the clock the wait asked for.
    if (w.kind == RoutineWait::Kind::Seconds) w.due = time_.time + w.remaining;
    if (w.kind == RoutineWait::Kind::RealSeconds) w.due = time_.unscaledTime + w.remaining;
}

void World::stopRoutines(const Behaviour& b, std::optional<RoutineHandle> which) {
    // Only marked, so a routine can stop itself while it runs; its entry is destroyed at the end
    // of runRoutines.
    for (auto& e : routines_)
        if (e.owner.get() == &b && (!which || e.id == *which)) e.stopped = true;
}

void World::runRoutines() {
    const size_t n = routines_.size();  // routines started meanwhile wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped) continue;
        Behaviour* b = e.owner.get();
        // Looks at the object's activity, not the behaviour's own enabled state, so disabling only
        // the behaviour does not end its routines.
        if (!b || b->isDestroyRequested() || !b->gameObject().activeInHierarchy()) {
            e.stopped = true;  // routines end with their object's activity
            continue;
        }
        auto h = e.routine.handle();
        RoutineWait& w = h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::Seconds:
                ready = time_.time + kTimeEpsilon >= w.due;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = time_.unscaledTime + kTimeEpsilon >= w.due;
                break;
            case RoutineWait::Kind::Until: {
                bool ok = false;
                // A condition that throws leaves ok false: the error is logged and the routine
                // asks again next frame. A missing condition counts as met.
                guard(b, "routine", [&] { ok = !w.until || w.until(); });
                ready = ok;
                break;
            }
            case RoutineWait::Kind::Operation:
                ready = !w.operation || w.operation->isDone();
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, so that an old wait is not armed again if the routine ends
        // without setting a new one.
        w = RoutineWait{};
        guard(b, "routine", [&] { h.resume(); });
        // routines_ may have grown: re-take the entry.
        RoutineEntry& again = routines_[i];
        auto& promise = again.routine.handle().promise();
        armWait(promise.wait);
        if (promise.error) {
            auto err = promise.error;
            promise.error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                reportError(b, "routine", ex.what());
            } catch (...) {
                reportError(b, "routine", "unknown error");
            }
            again.stopped = true;
        }
        if (again.routine.done()) again.stopped = true;
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
}

void World::runDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    const double now = time_.time + kTimeEpsilon;
    std::vector<Ref<GameObject>> due;
    for (auto& d : delayedDestroys_)
        if (d.due <= now) due.push_back(d.target);
    // Entries leave the list before destroy() is called, along with those whose object has gone by
    // other means.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return d.due <= now || !d.target; });
    for (auto& r : due)
        if (GameObject* g = r.get()) destroy(*g);
}

// ---------------------------------------------------------------- scenes

bool World::loadScene(std::string_view name) {
    const SceneInfo* s = scenes_.find(name);
    if (!s) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build settings");
        return false;
    }
    // A later request in the same frame replaces this one; only the last scene is built.
    pendingScene_ = s;
    if (!inFrame_) applySceneLoad();
    return true;
}

bool World::loadScene(int buildIndex) {
    const SceneInfo* s = scenes_.findByIndex(buildIndex);
    if (!s) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return loadScene(s->name);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name) {
    const SceneInfo* s = scenes_.find(name);
    if (!s) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build settings");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoad>();
    op->sceneName = s->name;
    asyncLoads_.push_back(op);
    return op;
}

void World::reloadScene() {
    if (activeScene_) loadScene(activeScene_->name);
}

void World::unloadScene() {
    // Services hear of the unload while the old objects still exist.
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneUnloading(*this);
    for (auto& o : objects_)
        if (!o->transform().root().gameObject().dontDestroyOnLoad_) o->destroyRequested_ = true;
    destroyPending_ = true;
    destroyScan_ = true;
    flushDestroys();
    // Timers and routines of objects that went are dropped with them (their targets expired).
    std::erase_if(timers_, [](const Timer& t) { return !t.target; });
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.owner; });
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

// The old scene goes completely before the new one is built, and the services' sceneBuilt and the
// sceneLoaded event come after the new objects woke.
void World::applySceneLoad() {
    const SceneInfo* s = pendingScene_;
    pendingScene_ = nullptr;
    if (!s) return;
    unloadScene();
    activeScene_ = s;
    time_.timeSinceLevelLoad = 0.0;
    accumulator_ = 0.0;
    // Taken after the old scene's destroy hooks, which may draw numbers, and before the builder
    // draws its first.
    sceneRandomStart_ = {random_.state(), sceneryRandom_.state()};
    ++sceneLoads_;
    {
        BuildScope scope(*this);
        // The guard sits inside the scope: if the builder throws, the objects made so far still
        // wake and the scene stays the active one.
        guard(nullptr, "scene " + s->name, [&] { s->build(*this); });
    }
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneBuilt(*this);
    sceneLoaded.raise(this);
}

// ---------------------------------------------------------------- frame

void World::step(double dt) {
    // While this is set, destroy() and loadScene() only record their requests, so no object is
    // freed under a running callback.
    inFrame_ = true;
    // 1. time
    time_.unscaledDeltaTime = static_cast<float>(dt);
    const double scaled = dt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.unscaledTime += dt;
    time_.timeSinceLevelLoad += scaled;
    // 2.
    eachService(Service::kBeginFrame, [&](Service& s) { s.beginFrame(*this); });
    // 3.
    runStarts();
    // 4. fixed steps
    accumulator_ += scaled;
    int steps = 0;
    // A scaled frame of 0.05 s runs two steps of 0.02 and carries 0.01 over to the next frame.
    while (accumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= Time::fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        // Callbacks inside the step read the fixed length as deltaTime; the frame's own value is
        // put back after the services have stepped.
        time_.deltaTime = static_cast<float>(Time::fixedDeltaTime);
        eachLive(phase::kFixedUpdate,
                 [&](Behaviour& b) { guard(&b, "fixedUpdate", [&] { b.fixedUpdate(); }); });
        eachService(Service::kFixedStep,
                    [&](Service& s) { s.fixedStep(*this, static_cast<float>(Time::fixedDeltaTime)); });
        time_.inFixedStep = false;
        time_.deltaTime = static_cast<float>(scaled);
        // Behaviours enabled during this step get their start() before the next step calls their
        // fixedUpdate.
        runStarts();
    }
    // After a long frame of 0.5 s, eight steps use 0.16 and the remaining 0.34 is cut to 0.02, so
    // slow frames do not pile up work for later ones.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, Time::fixedDeltaTime);
    // 5.
    runStarts();
    eachLive(phase::kUpdate, [&](Behaviour& b) { guard(&b, "update", [&] { b.update(); }); });
    // 6.
    runTimers();
    runRoutines();
    runDelayedDestroys();
    // 7.
    eachService(Service::kUpdate, [&](Service& s) { s.update(*this); });
    // 8.
    eachLive(phase::kLateUpdate, [&](Behaviour& b) { guard(&b, "lateUpdate", [&] { b.lateUpdate(); }); });
    // 9.
    eachService(Service::kLateUpdate, [&](Service& s) { s.lateUpdate(*this); });
    // 10.
    inFrame_ = false;
    flushDestroys();
    compactLive();
    // Background loads: progress over a few frames, then activation at the end of a frame.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        // Progress goes 0.3, 0.6, 0.9, so a load can activate in its third frame at the earliest.
        // If several finish together, the last one in the list decides the scene.
        op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            pendingScene_ = scenes_.find(op->sceneName);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const std::shared_ptr<SceneLoad>& op) { return op->isDone(); });
    // Runs after the frame's destroys, with inFrame_ already off, so unloadScene can flush the old
    // objects immediately.
    if (pendingScene_) applySceneLoad();
    // 11.
    eachService(Service::kEndFrame, [&](Service& s) { s.endFrame(*this); });
    // Counted last, so every callback of one frame, endFrame included, reads the same number.
    ++time_.frameCount;
}

}  // namespace engine
