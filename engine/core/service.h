#pragma once
// An engine subsystem owned by a World (physics, renderer, audio, input, store, tweens, ads...). The
// World calls the hooks at fixed points of its frame; see world.h for the order.
namespace engine {

class World;

class Service {
public:
    virtual ~Service() = default;
    // The per-frame hooks. The empty defaults note that this service's class leaves them empty, and
    // the World stops calling those (most services use one or two of the five): an override therefore
    // never calls the default.
    virtual void beginFrame(World&) { emptyHooks_ |= kBeginFrame; }
    virtual void fixedStep(World&, float /*dt*/) { emptyHooks_ |= kFixedStep; }  // after fixedUpdate
    virtual void update(World&) { emptyHooks_ |= kUpdate; }          // after behaviours, timers and routines
    virtual void lateUpdate(World&) { emptyHooks_ |= kLateUpdate; }  // after the behaviours' lateUpdate
    virtual void endFrame(World&) { emptyHooks_ |= kEndFrame; }      // after deferred destroys
    virtual void sceneUnloading(World&) {}                           // before the objects of a scene go
    // After a scene's builder ran and its objects woke, before its first frame: the place to ready
    // what the scene made, so that its first frame does not pay for it.
    virtual void sceneBuilt(World&) {}

    enum Hook : unsigned { kBeginFrame = 1, kFixedStep = 2, kUpdate = 4, kLateUpdate = 8, kEndFrame = 16 };
    static constexpr int kHookCount = 5;
    bool leavesEmpty(Hook h) const { return (emptyHooks_ & h) != 0; }

private:
    unsigned emptyHooks_ = 0;  // the per-frame hooks whose empty default has run
};

}  // namespace engine
