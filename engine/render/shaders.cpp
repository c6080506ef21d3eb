/*
 * Assembles the GLSL text of the mesh shaders from three pieces: a version header, the defines
 * that pick a variant, and a body shared by all variants. The pieces must stay in that order,
 * because #version has to come before other code and the bodies test the defines with #ifdef. Both
 * stages of a program need the same variant and textured flag, or their in and out variables may
 * not match.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

namespace {

// The one place that names the GLSL dialect: desktop GLSL 3.30, or GLSL ES 3.00 in the browser.
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// The locations must agree with shaders::Attribute; the model matrix takes four of them, one per
// column. With VERTEX_LIGHT both sides of the surface are lit here, since only the fragment stage
// knows through gl_FrontFacing which one is seen.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec4 a_instanceColor;
layout(location = 9) in vec4 a_instanceEmissive;

uniform mat4 u_viewProjection;
uniform vec4 u_textureST;  // xy scale, zw offset
#ifdef VERTEX_LIGHT
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#endif

out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_emissive;
#ifdef VERTEX_LIGHT
out vec3 v_frontLight;  // ambient plus diffuse, for either side of a double-sided face
out vec3 v_backLight;
#endif

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
#ifdef LIT
    // Inverse transpose keeps normals right under non-uniform scale.
    v_normal = transpose(inverse(mat3(model))) * a_normal;
#ifdef VERTEX_LIGHT
    float facing = dot(normalize(v_normal), u_toLight);
    v_frontLight = u_ambient + u_lightColor * max(facing, 0.0);
    v_backLight = u_ambient + u_lightColor * max(-facing, 0.0);
#endif
#else
    v_normal = a_normal;
#endif
    v_color = a_color * a_instanceColor;
    v_uv = a_uv * u_textureST.xy + u_textureST.zw;
    v_emissive = a_instanceEmissive.rgb;
    gl_Position = u_viewProjection * world;
}
)";

// Emissive is added after lighting but before fog, so glowing surfaces fade with distance too,
// while alpha is left out of both. Fog keeps (end - d) / (end - start) of the colour: with start
// 10, end 50 and d 20 that is 0.75. The 0.0001 floor avoids dividing by zero when start equals
// end. Normals are normalized again because interpolation shortens them.
constexpr const char* kFragmentBody = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_emissive;
#ifdef VERTEX_LIGHT
in vec3 v_frontLight;
in vec3 v_backLight;
#endif

uniform sampler2D u_texture;
uniform vec3 u_toLight;     // unit vector toward the light
uniform vec3 u_lightColor;  // colour x intensity
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;         // start, end, on (0/1), unused
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

void main() {
#ifdef TEXTURED
    vec4 base = texture(u_texture, v_uv) * v_color;
#else
    vec4 base = v_color;
#endif
#ifdef LIT
#ifdef VERTEX_LIGHT
    vec3 rgb = base.rgb * (gl_FrontFacing ? v_frontLight : v_backLight) + v_emissive;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, u_toLight), 0.0);
    vec3 rgb = base.rgb * (u_ambient + u_lightColor * diffuse) + v_emissive;
#endif
    // Per pixel in both: a large face's far corners would fog its near middle too.
    if (u_fog.z > 0.5) {
        float d = length(v_worldPosition - u_cameraPosition);
        float keep = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
        rgb = mix(u_fogColor, rgb, keep);
    }
#else
    vec3 rgb = base.rgb + v_emissive;
#endif
    o_color = vec4(rgb, base.a);
}
)";

// LitPerVertex defines LIT as well, because the light calculations under VERTEX_LIGHT are nested
// inside LIT blocks. Neither body tests UNLIT; it is the absence of LIT that selects the unlit
// path.
std::string defines(Variant v, bool textured) {
    const std::string texture = textured ? "#define TEXTURED 1\n" : "";
    switch (v) {
        case Variant::Lit:
            return texture + "#define LIT 1\n";
        case Variant::LitPerVertex:
            return texture + "#define LIT 1\n#define VERTEX_LIGHT 1\n";
        case Variant::Unlit:
            break;
    }
    return texture + "#define UNLIT 1\n";
}

}  // namespace

std::string vertexSource(Variant v, bool textured) {
    return std::string(kShaderHeader) + defines(v, textured) + kVertexBody;
}
std::string fragmentSource(Variant v, bool textured) {
    // The ES header's precision lines matter most here, as ES fragment shaders have no default
    // precision for floats.
    return std::string(kShaderHeader) + defines(v, textured) + kFragmentBody;
}

}  // namespace engine::shaders
