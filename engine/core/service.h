#pragma once
// An engine subsystem owned by a World (physics, renderer, audio, input, store, tweens, ads...). The
// World calls the hooks at fixed points of its frame; see world.h for the order.
namespace engine {

class World;

class Service {
public:
    virtual ~Service() = default;
    virtual void beginFrame(World&) {}
    virtual void fixedStep(World&, float /*dt*/) {}  // after the behaviours' fixedUpdate
    virtual void update(World&) {}                   // after behaviours, timers and routines
    virtual void lateUpdate(World&) {}               // after the behaviours' lateUpdate
    virtual void endFrame(World&) {}                 // after deferred destroys
    virtual void sceneUnloading(World&) {}           // before the objects of a scene go
    // After a scene's builder ran and its objects woke, before its first frame: the place to ready
    // what the scene made, so that its first frame does not pay for it.
    virtual void sceneBuilt(World&) {}
};

}  // namespace engine
