#pragma once
// Runs the tweens of a World in its service update (after behaviours, timers and routines; world.h).
// The app adds one per World: world.addService(std::make_unique<TweenSystem>()).
//
// Opacity: tweens don't know how objects are drawn. The app installs a handler that reads and writes an
// object's opacity (for instance the material opacity of its renderers and text, children included);
// without one, fade tweens log once and only run their time and callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/service.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem final : public Service {
public:
    using OpacityGetter = std::function<float(GameObject&)>;
    using OpacitySetter = std::function<void(GameObject&, float)>;

    TweenSystem();
    ~TweenSystem() override;

    void setOpacityHandler(OpacityGetter get, OpacitySetter set);

    // Starts a tween of `kind` on `object`, replacing a running one of the same kind there. Tweens::
    // fills the state; this is the one place tweens enter the system.
    Tween start(GameObject& object, std::shared_ptr<TweenState> state);

    void stopAll(GameObject& object);
    void stopAll();
    bool isTweening(const GameObject& object) const;
    bool isTweening(const GameObject& object, TweenKind kind) const;
    size_t activeCount() const;

    void update(World& world) override;

private:
    bool advance(World& world, TweenState& t);  // false once the tween is over
    std::vector<std::shared_ptr<TweenState>> tweens_;
    OpacityGetter getOpacity_;
    OpacitySetter setOpacity_;
    bool warnedNoOpacity_ = false;
};

}  // namespace engine
