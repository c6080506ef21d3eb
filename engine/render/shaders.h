#pragma once
// GLSL sources of the renderer. They stay inside what GLSL ES 3.00 accepts, so a phone build only
// swaps the version header (kShaderHeader in shaders.cpp: "#version 300 es" plus precision lines).
#include <string>

namespace engine::shaders {

enum class Variant { Lit, Unlit };

// Vertex inputs (fixed locations, shared by every variant).
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kUv = 3,
    kModel0 = 4,  // 4..7: per-instance model matrix columns
    kInstanceColor = 8,
    kInstanceEmissive = 9,
};

std::string vertexSource(Variant v);
std::string fragmentSource(Variant v);

}  // namespace engine::shaders
