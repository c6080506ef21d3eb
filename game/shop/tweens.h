#pragma once
// The entrance of a panel or button: each time its object becomes active it slides into its resting
// place from a fixed offset, or glides to its parent's origin, with easeInOutBack over one second; it
// can hide itself again 1.5 s after arriving. Which objects carry it, and how, is scene content.
//
// Offsets are in the object's own rotated frame, in world units. Deactivating the object at any point
// puts it back at its resting place at once, so the next activation records the same place and plays
// the same entrance.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"

namespace game {

class tweens : public engine::Behaviour {
public:
    enum class Tweenbuttons {
        inGameEndScroller = 0,  // no offset; glides to local (0, 0, 0)
        slideToLeftSide = 1,    // from 20 units along its own -x
        slideToRightSide = 2,   // from 20 units along its own +x
        bringToTop = 3,         // from 40 units along its own +y
        bringToDown = 4,        // from 40 units along its own -y
    };

    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    glm::vec3 startPos{0.0f};  // resting local position, recorded at each activation
    bool canDisableOnComplete = false;

    static constexpr double kSlideSeconds = 1.0;
    static constexpr double kHideDelay = 1.5;

    tweens();
    void onEnable() override;
    void onDisable() override;
    void tweenComplete();
    void lateDisable();

private:
    engine::Tween slide_;
};

}  // namespace game
