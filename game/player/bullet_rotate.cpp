#include "game/player/bullet_rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Bulletrotate::update() {
    transform().rotate({0.0f, speed * time().deltaTime, 0.0f}, engine::Space::Self);
}

}  // namespace game
