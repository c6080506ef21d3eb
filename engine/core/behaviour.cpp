/*
 * Gives scripts their calls by name and connects them to the world. Registered functions live in
 * two tables on the behaviour, one for plain calls and one for calls with a number, while timers
 * and routines are handed to the world with this behaviour as their owner. The internal hooks turn
 * component state changes into the script's own callbacks.
 */
#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

void Behaviour::setDefinedPhases(unsigned phases) {
    phases_ = phases;
    // Kept as a flag on the component base so that GameObject::hasVisibilityListener can test it
    // without a cast.
    listensForVisibility_ = (phases & phase::kVisibility) != 0;
}

void Behaviour::registerCall(std::string name, std::function<void()> fn) {
    // Registering a name again replaces the earlier function.
    calls_[std::move(name)] = std::move(fn);
}

bool Behaviour::hasCall(std::string_view name) const {
    return calls_.find(name) != calls_.end();
}

bool Behaviour::call(std::string_view name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return false;
    auto fn = it->second;  // the call may re-register
    fn();
    return true;
}

void Behaviour::registerFloatCall(std::string name, std::function<void(float)> fn) {
    floatCalls_[std::move(name)] = std::move(fn);
}

bool Behaviour::callFloat(std::string_view name, float value) {
    auto it = floatCalls_.find(name);
    if (it == floatCalls_.end()) return false;
    // Runs a copy, because the function may register its own name again and so replace the stored
    // one while it runs.
    auto fn = it->second;
    fn(value);
    return true;
}

void Behaviour::invoke(std::string_view name, double delaySeconds) {
    world().addTimer(*this, name, delaySeconds, -1.0);
}

void Behaviour::invokeRepeating(std::string_view name, double delaySeconds, double rateSeconds) {
    world().addTimer(*this, name, delaySeconds, rateSeconds);
}

void Behaviour::cancelInvoke() {
    world().cancelTimers(*this, std::nullopt);
}
void Behaviour::cancelInvoke(std::string_view name) {
    world().cancelTimers(*this, name);
}
bool Behaviour::isInvoking(std::string_view name) const {
    return world().hasTimer(*this, name);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return world().addRoutine(*this, std::move(routine));
}
void Behaviour::stopRoutine(RoutineHandle handle) {
    world().stopRoutines(*this, handle);
}
void Behaviour::stopAllRoutines() {
    world().stopRoutines(*this, std::nullopt);
}

void Behaviour::internalAwake() {
    awake();
}

void Behaviour::internalEnable() {
    // The world is told before the script's callback runs, here and on disable.
    world().behaviourLive(*this, true);
    onEnable();
}

void Behaviour::internalDisable() {
    world().behaviourLive(*this, false);
    onDisable();
}

void Behaviour::internalDestroy() {
    onDestroy();
}

}  // namespace engine
