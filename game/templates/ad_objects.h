#pragma once
// The ad objects of a scene: the process-wide holders "AdmobBanner" and "Interstitial" (with the unit
// ids of game/ads/ad_settings.h) and the scene's facade object "AdsController". Every scene calls it;
// only the first scene's holders live on, later copies remove themselves.
namespace engine {
class World;
}

namespace game {

void buildAdObjects(engine::World& world);

}  // namespace game
