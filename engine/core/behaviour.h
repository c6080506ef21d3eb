#pragma once
// Base of the game's scripts. Lifecycle, in the order the World calls it:
//   awake (first time the object is active) -> onEnable -> start (once, before the first frame it
//   takes part in) -> fixedUpdate / update / lateUpdate every frame -> onDisable (deactivate or
//   destroy) -> onDestroy.
// Calls by name: a behaviour registers the methods that may be called by name (timed calls, messages).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/behaviour_phases.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;
class Random;
struct Time;

class Behaviour : public Component {
public:
    // User-facing lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics callbacks (the other collider).
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    // Visibility to any camera of the world (renderers on this object).
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}

    // Calls by name.
    void registerCall(std::string name, std::function<void()> fn);
    bool hasCall(std::string_view name) const;
    bool call(std::string_view name);  // runs the registered method now; false if not registered
    // Calls by name that take one number (per-step callbacks of number tweens).
    void registerFloatCall(std::string name, std::function<void(float)> fn);
    bool callFloat(std::string_view name, float value);

    void invoke(std::string_view name, double delaySeconds);
    void invokeRepeating(std::string_view name, double delaySeconds, double rateSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    // Routines run in scaled time while this behaviour's object is active; they end with it.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Shortcuts into the world.
    const Time& time() const;
    Random& random() const;
    bool started() const { return started_; }

    // The per-frame phases this behaviour's class defines (phase::kUpdate ...); set when it is added
    // to an object, all of them for a behaviour attached any other way.
    unsigned definedPhases() const { return phases_; }
    bool defines(unsigned phases) const { return (phases_ & phases) != 0; }
    void setDefinedPhases(unsigned phases);

protected:
    void internalAwake() override;
    void internalEnable() override;
    void internalDisable() override;
    void internalDestroy() override;

private:
    friend class World;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::function<void()>, StringHash, std::equal_to<>> calls_;
    std::unordered_map<std::string, std::function<void(float)>, StringHash, std::equal_to<>> floatCalls_;
    bool started_ = false;
    bool startQueued_ = false;
    // Index in the world's list of live behaviours of each phase it defines (update, fixed, late), or -1.
    long long phaseSlots_[3] = {-1, -1, -1};
    unsigned phases_ = phase::kAll;  // fixed before it first goes live
};

}  // namespace engine
