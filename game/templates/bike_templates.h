#pragma once
// The six player bikes as object templates, indexed like the garages (0 to 5). Each copy is a bike
// tagged "Player" with its rigid body and box collider, `playerBIKEControl` with `limits` and `tilt`,
// and this tree:
//
//   <bike name>                     Rigidbody, BoxCollider, playerBIKEControl
//     backAnchor                    levelled while riding, tumbled at the crash
//       carBody                     rolled with the sideways speed
//         BodySolid                 the intact bike and its rider
//           WheelFront, WheelRear   spun about their x axis
//         BodyFractured             the wreck (inactive until the crash; BikeWreck)
//           WreckFrame, WreckWheelFront, WreckWheelRear, WreckParts, Rider
//     Nitro Effect                  boost flame (particles, EffectBehaviour)
//       Flame                       a cone of scrolling flame
//     Smoke Trail                   brake smoke (particles)
#include <vector>

#include "engine/core/template.h"

namespace game {

engine::Template bikeTemplate(int index);
std::vector<engine::Template> bikeTemplates();

}  // namespace game
