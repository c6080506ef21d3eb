#pragma once
// GLSL sources of the renderer. They stay inside what GLSL ES 3.00 accepts, so a phone build only
// swaps the version header (kShaderHeader in shaders.cpp: "#version 300 es" plus precision lines).
#include <string>

namespace engine::shaders {

// Lit: diffuse light and fog worked out per pixel; LitPerVertex: the light per vertex, interpolated (the
// same picture on flat faces, cheaper where every pixel costs); Unlit: colour and texture alone.
enum class Variant { Lit, LitPerVertex, Unlit };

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

// `textured`: the colour is the texture's times the vertex's; without, the vertex's alone (no texture
// to sample: a software renderer spends much of a pixel's cost there).
std::string vertexSource(Variant v, bool textured = true);
std::string fragmentSource(Variant v, bool textured = true);

}  // namespace engine::shaders
