#pragma once
// The World owns the objects of the running scene, time, the random generator, timers by name,
// routines, scenes and the engine services. One frame, World::step(dt), runs in this order:
//
//   1. time        unscaled dt; scaled dt = dt x timeScale; time since the scene loaded advances
//   2. services    beginFrame (input edges settle here)
//   3. starts      start() of behaviours enabled since the last pass (once each, before they first run)
//   4. fixed steps while the accumulator holds 0.02 s of scaled time (at most 8 a frame): every
//                  behaviour's fixedUpdate, then each service's fixedStep (physics steps Bullet and
//                  reports trigger enter/exit and contact begin to the behaviours of both objects)
//   5. starts, then update() of every started, live behaviour
//   6. timed calls by name that are due (scaled time; they fire on disabled behaviours too), then
//      routines, then delayed destroys that are due; due times are absolute, so a call set at time t
//      for s seconds fires in the first frame whose time reaches t + s
//   7. services    update (tweens, UI buttons, particles, audio, ads)
//   8. lateUpdate() of every started, live behaviour
//   9. services    lateUpdate (visibility from camera frustums)
//  10. deferred destroys (disable, then destroy hooks, children first), then a pending scene load
//      (the old scene's objects go, the builder runs, its objects wake, services' sceneBuilt)
//  11. services    endFrame; the backend renders after step() returns
//
// Time scale 0 holds fixed steps, timers, routines, delayed destroys and scaled time; update() and
// lateUpdate() still run every frame. Every callback runs inside a guard: an exception (for instance a
// MissingReference) stops that callback, is logged, and the frame goes on.
#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_registry.h"
#include "engine/core/service.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {
// Per-type slots for the service lookups: each service type gets a small number the first time it is
// named, the same in every World, so a lookup is an index instead of a hashed type name.
inline std::size_t nextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}
template <class T>
std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
}
}  // namespace detail

// A background scene load: progress rises over a few frames, then the scene switches at the end of a
// frame (held at 0.9 while allowSceneActivation is false).
class SceneLoad : public AsyncOperation {
public:
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string sceneName;
};

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& tmpl);
    GameObject& instantiate(const Template& tmpl, const glm::vec3& position);
    GameObject& instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation);
    // Deferred to the end of the frame (or after a delay in scaled time).
    void destroy(GameObject& object, double delaySeconds = 0.0);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);

    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->isDestroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->getComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every object with this tag, in the order they took it, active or not (destroyed ones until the
    // end of the frame, so check isDestroyRequested()); empty for "Untagged". For per-frame readers
    // that would otherwise scan every object.
    const std::vector<GameObject*>& taggedObjects(std::string_view tag) const;
    // Appends every object whose tag contains `part` (the game's tag tests look for a part), by the
    // same rules; a scan of the distinct tags, not of the objects.
    void collectTaggedContaining(std::string_view part, std::vector<GameObject*>& out) const;
    // Changes whenever an object takes, changes or loses a tag (tagged at its creation, retagged, or
    // freed): what a reader collected of the tag lists stays exactly right while this stays the same.
    // A value is never used by two worlds (0 only for a world that never had a tag).
    unsigned long long tagsVersion() const { return tagsVersion_; }

    // Builders create objects inside a build scope; components wake when the outermost scope closes.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { w_.beginBuild(); }
        ~BuildScope() { w_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // ---- frame
    void step(double dt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    Random& random() { return random_; }
    // A second generator from the same seed for looks alone (a rock's heading, a prop's turn): drawing
    // from it never shifts the draws the game's rules make from random().
    Random& sceneryRandom() { return sceneryRandom_; }
    // Both generators as the running scene began to build (the scene before it gone): a run recorded
    // from that scene's first frame is played again from them.
    struct RandomStart {
        std::uint64_t random = 0, scenery = 0;
    };
    RandomStart sceneRandomStart() const { return sceneRandomStart_; }
    void restoreRandom(const RandomStart& start) {
        random_.reseed(start.random);
        sceneryRandom_.reseed(start.scenery);
    }

    // ---- scenes
    SceneRegistry& scenes() { return scenes_; }
    // Switches at the end of the current frame (at once when called outside a frame). An unknown name is
    // logged and changes nothing.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    void reloadScene();
    const SceneInfo* activeScene() const { return activeScene_; }
    int activeSceneIndex() const { return activeScene_ ? activeScene_->buildIndex : -1; }
    Event<World*> sceneLoaded;                            // after a scene's builder ran and its objects woke
    long long sceneLoads() const { return sceneLoads_; }  // scenes built so far, a reload included

    // ---- services
    template <class T>
    T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        auto& slot = services_[std::type_index(typeid(T))];
        // A second service of a type replaces the first in place, keeping its position in the frame.
        auto pos = std::find(serviceOrder_.begin(), serviceOrder_.end(), slot.get());
        if (slot && pos != serviceOrder_.end()) {
            *pos = s.get();
            replaceInHookLists(slot.get(), s.get());
        } else {
            serviceOrder_.push_back(s.get());
            for (auto& list : hookServices_) list.push_back(s.get());  // every hook, until known empty
        }
        slot = std::move(s);
        const std::size_t fast = detail::serviceSlot<T>();
        if (serviceSlots_.size() <= fast) serviceSlots_.resize(fast + 1, nullptr);
        serviceSlots_[fast] = &ref;
        return ref;
    }
    template <class T>
    T* findService() const {
        const std::size_t fast = detail::serviceSlot<T>();
        return fast < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[fast]) : nullptr;
    }
    template <class T>
    T& service() const {
        T* s = findService<T>();
        if (!s) throw MissingReference("missing service: " + typeName<T>());
        return *s;
    }

    // ---- guarded callbacks: an exception stops the callback, is logged, the game goes on
    template <class F>
    bool guard(const Component* where, std::string_view phase, F&& f) noexcept {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportError(where, phase, e.what());
        } catch (...) {
            reportError(where, phase, "unknown error");
        }
        return false;
    }
    void reportError(const Component* where, std::string_view phase, std::string_view what) const;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- internal, used by GameObject/Component/Behaviour
    void addTimer(Behaviour& b, std::string_view name, double delay, double rate);
    void cancelTimers(const Behaviour& b, std::optional<std::string_view> name);
    bool hasTimer(const Behaviour& b, std::string_view name) const;
    RoutineHandle addRoutine(Behaviour& b, Routine r);
    void stopRoutines(const Behaviour& b, std::optional<RoutineHandle> which);
    void behaviourLive(Behaviour& b, bool live);
    void retag(GameObject& g, std::string_view oldTag);
    bool building() const { return buildDepth_ > 0; }

private:
    void beginBuild();
    void endBuild();
    void runStarts();
    void runTimers();
    void runRoutines();
    void armWait(RoutineWait& w) const;
    void runDelayedDestroys();
    void flushDestroys();
    void destroyPass();
    static void collectDoomed(GameObject& g, std::vector<GameObject*>& out);
    void applySceneLoad();
    void unloadScene();
    void compactLive();
    template <class F>
    void eachLive(unsigned phase, F&& f);
    template <class F>
    void eachService(Service::Hook hook, F&& f);
    void replaceInHookLists(Service* old, Service* now);

    struct Timer {
        Ref<Behaviour> target;
        std::string name;
        double due;   // scaled time
        double rate;  // < 0: once
        unsigned long long seq;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Behaviour> owner;
        Routine routine;
        RoutineHandle id;
        bool stopped = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;  // scaled time
    };

    Time time_;
    Random random_;
    Random sceneryRandom_;
    RandomStart sceneRandomStart_;
    long long sceneLoads_ = 0;
    double accumulator_ = 0.0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingBuild_;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> tagIndex_;
    unsigned long long tagsVersion_ = 0;
    int buildDepth_ = 0;
    // The live behaviours defining each per-frame phase (update, fixed, late), in the order they went
    // live: a pass walks only those it calls.
    std::vector<Behaviour*> live_[3];
    bool liveDirty_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startsRunning_;  // the queue being run, kept for its capacity
    std::vector<Timer> timers_;
    unsigned long long timerSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineHandle routineSeq_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool destroyPending_ = false;
    // What the end-of-frame destroy pass works on, so that it never walks every object: the objects
    // asked to go, and the objects that stay but lose components. A teardown (scene change, the
    // world's end) marks objects directly and asks for a scan instead.
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> componentDestroyQueue_;
    bool destroyScan_ = false;
    bool flushing_ = false;
    unsigned long long createdCount_ = 0;
    bool inFrame_ = false;
    SceneRegistry scenes_;
    const SceneInfo* activeScene_ = nullptr;
    const SceneInfo* pendingScene_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    // Per per-frame hook, the services in serviceOrder_'s order that may use it: a service leaves a
    // list, at the start of a later pass, once the hook's empty default ran.
    std::array<std::vector<Service*>, Service::kHookCount> hookServices_;
    std::array<bool, Service::kHookCount> hookListStale_{};
    std::vector<Service*> serviceSlots_;  // by detail::serviceSlot<T>(), the type it was added as
    bool quitRequested_ = false;
};

// Convenience for behaviours: the component's world time.
inline const Time& Behaviour::time() const {
    return world().time();
}
inline Random& Behaviour::random() const {
    return world().random();
}

}  // namespace engine
