#pragma once
// The race's colours (the screens' own are in game/ui/style.h): a warm late-afternoon highway. Vertex colours
// tint meshes drawn with one white material, so most of the scene shares a handful of materials.
#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace game::palette {

using engine::rgb;

// Road and roadside.
inline constexpr glm::vec4 asphalt = rgb(0x3a3d44);
inline constexpr glm::vec4 asphaltLight = rgb(0x45484f);
inline constexpr glm::vec4 shoulder = rgb(0x5b5a57);
inline constexpr glm::vec4 laneWhite = rgb(0xeeeeea);
inline constexpr glm::vec4 edgeYellow = rgb(0xf2c230);
inline constexpr glm::vec4 curb = rgb(0xb9b7b0);
inline constexpr glm::vec4 railSteel = rgb(0xc4cad2);
inline constexpr glm::vec4 postSteel = rgb(0x7d848f);
inline constexpr glm::vec4 grass = rgb(0x6f9a4a);
inline constexpr glm::vec4 grassDark = rgb(0x5a8240);
inline constexpr glm::vec4 dirt = rgb(0x9c8260);
inline constexpr glm::vec4 treeLeaf = rgb(0x3f7a3a);
inline constexpr glm::vec4 treeLeafDark = rgb(0x2f6232);
inline constexpr glm::vec4 trunk = rgb(0x6b4a2f);
inline constexpr glm::vec4 hill = rgb(0x7e9a6a);
inline constexpr glm::vec4 hillFar = rgb(0x9fb19a);
inline constexpr glm::vec4 lampPost = rgb(0x8a9099);
inline constexpr glm::vec4 lampGlow = rgb(0xfff1c4);

// Sky and fog.
inline constexpr glm::vec4 skyZenith = rgb(0x4f86c6);
inline constexpr glm::vec4 skyHorizon = rgb(0xcfe0ea);
inline constexpr glm::vec4 fog = rgb(0xc6d7e0);

// Bike parts shared by every model.
inline constexpr glm::vec4 tyre = rgb(0x1d1f22);
inline constexpr glm::vec4 rim = rgb(0xb8bec6);
inline constexpr glm::vec4 chrome = rgb(0xd8dde3);
inline constexpr glm::vec4 engineGrey = rgb(0x4a4e55);
inline constexpr glm::vec4 seatBlack = rgb(0x222326);
inline constexpr glm::vec4 headlight = rgb(0xfff6d8);
inline constexpr glm::vec4 tailLight = rgb(0xe0302a);
inline constexpr glm::vec4 glove = rgb(0x2a2a2e);
inline constexpr glm::vec4 boot = rgb(0x26262a);
inline constexpr glm::vec4 visor = rgb(0x1a2230);

}  // namespace game::palette
