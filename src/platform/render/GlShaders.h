#pragma once
// The renderer's shader sources. Bodies stay within GLSL ES 3.00 so that a GLES 3.0 build
// only swaps the version line (see kGlslVersion).

namespace zr::glsl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif
inline constexpr const char* kTexturedDefine = "#define TEXTURED 1\n";
inline constexpr const char* kSkinnedDefine = "#define SKINNED 1\n";
inline constexpr const char* kSkinnedTexturedDefine = "#define SKINNED 1\n#define TEXTURED 1\n";

// The shader library: pieces every program may call, compiled in front of each body.
// Fragment side: linear fog by view depth; additive colours fade to black instead of to the
// fog colour, so that glows vanish in the distance without lighting it up.
inline constexpr const char* kFragmentLibrary = R"(
precision highp float;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform int uAdditive;
vec3 Fogged(vec3 rgb, float depth) {
    if (uFog.z < 0.5) return rgb;
    float f = clamp((depth - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return uAdditive == 1 ? rgb * (1.0 - f) : mix(rgb, uFogColor, f);
}
)";
inline constexpr const char* kVertexLibrary = R"(
uniform vec4 uViewDepth;  // world point to its depth along the view
float ViewDepth(vec4 world) {
    return dot(uViewDepth, world);
}
)";

// Instanced, flat-shaded meshes: directional light plus ambient, emission, linear fog by
// view depth. Faces are flat, so the light is worked out per vertex and the fragments only
// add texture and fog. Built with and without TEXTURED (no texture fetch at all) and
// SKINNED: then each vertex takes the matrix of its bone from the bone texture (three texels
// of rows per bone, the instance's first bone in aEmission.w) instead of the instance's.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 10) in float aBone;
uniform int uUnlit;
uniform int uDoubleSided;
uniform int uVertexColors;
#ifdef SKINNED
uniform highp sampler2D uBones;
mat4 BoneMatrix() {
    int width = textureSize(uBones, 0).x;
    int texel = (int(aEmission.w + 0.5) + int(aBone + 0.5)) * 3;
    ivec2 at = ivec2(texel % width, texel / width);
    vec4 r0 = texelFetch(uBones, at, 0);
    vec4 r1 = texelFetch(uBones, at + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(uBones, at + ivec2(2, 0), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
#endif
out float vDepth;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
flat out vec3 vEmission;
#endif
void main() {
#ifdef SKINNED
    mat4 model = BoneMatrix();
#else
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vDepth = ViewDepth(world);
    vec4 base = (uVertexColors == 1 ? aColor : vec4(1.0)) * aTint;
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        // Inverse transpose of rotation times scale, without inverting: M * S^-2.
        mat3 m = mat3(model);
        vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
        vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-12))));
        float facing = dot(n, -uLightDirection);
        // Two-sided faces are lit on whichever side the light falls.
        float diffuse = uDoubleSided == 1 ? abs(facing) : max(facing, 0.0);
        rgb *= uAmbient + uLightColor * diffuse;
    }
#ifdef TEXTURED
    vColor = vec4(rgb, base.a);
    vUv = aUv;
    vEmission = aEmission.rgb;
#else
    vColor = vec4(rgb + aEmission.rgb, base.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
in float vDepth;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
flat in vec3 vEmission;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec4 c = vec4(vColor.rgb * texel.rgb + vEmission, vColor.a * texel.a);
#else
    vec4 c = vColor;
#endif
    fragColor = vec4(Fogged(c.rgb, vDepth), c.a);
}
)";

// Full-screen sky behind everything: gradient by elevation, sun disc and glow. The view
// rays of the corners interpolate linearly across the screen.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;
uniform vec2 uSunShape;  // cos of the disc radius, glow strength
uniform float uTopHeight;
uniform float uExponent;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float y = dir.y;
    float t = pow(clamp(y / uTopHeight, 0.0, 1.0), uExponent);
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, t)
                          : mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uSunDirection), 0.0);
    float disc = smoothstep(uSunShape.x - 0.0006, uSunShape.x + 0.0006, s);
    float glow = s * s;  // s^32 by squaring: cheaper than pow on software renderers
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow * uSunShape.y;
    color += uSunColor * (disc + glow) * step(-0.02, y);
    fragColor = vec4(color, 1.0);
}
)";

// World-space sprites (particles, trails): textured, vertex-coloured, unlit, fogged.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out float vDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vDepth = ViewDepth(vec4(aPosition, 1.0));
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
precision highp float;
in float vDepth;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(Fogged(c.rgb, vDepth), c.a);
}
)";

// UI: images (texture unit 0, uv v up) and glyphs (atlas coverage in alpha, unit 1), with
// rounded corners from the rectangle's signed distance.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRectSize;
layout(location = 4) in float aCornerRadius;
layout(location = 5) in float aFromAtlas;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vRectSize;
out float vCornerRadius;
out float vFromAtlas;
void main() {
    vUv = aUv;
    vColor = aColor;
    vRectSize = aRectSize;
    vCornerRadius = aCornerRadius;
    vFromAtlas = aFromAtlas;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vRectSize;
in float vCornerRadius;
in float vFromAtlas;
uniform sampler2D uImage;
uniform sampler2D uAtlas;
uniform int uImageTextured;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vFromAtlas > 0.5) {
        c.a *= texture(uAtlas, vUv).r;  // the atlas is a one-channel coverage mask
    } else {
        if (uImageTextured == 1) c *= texture(uImage, vec2(vUv.x, 1.0 - vUv.y));
        if (vCornerRadius > 0.0) {
            vec2 p = (vUv - 0.5) * vRectSize;
            float r = min(vCornerRadius, 0.5 * min(vRectSize.x, vRectSize.y));
            vec2 q = abs(p) - (0.5 * vRectSize - r);
            float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
            float aa = max(fwidth(d), 0.0001);
            c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
        }
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace zr::glsl
