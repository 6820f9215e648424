/*
 * Holds the GLSL programs for lit meshes, shadow depth, sky and sprites as plain strings. The mesh
 * program looks up the map that the depth program fills, using the same uLightViewProj in both.
 * Attribute locations are fixed in the text, so vertex uploads must follow the same order, and
 * uniforms are set by name, so renaming one here means changing the C++ side too.
 */
#include "engine/render/GlShaders.h"

namespace eng::GlShaders {

// Locations 0 to 3 are position, normal, uv and colour. The normal is normalised before the shadow
// offset is applied, so the offset is a true world distance. Texture coordinates are scaled first
// and then shifted: 0.5 with scale 2 and offset 0.25 gives 1.25.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvScaleOffset;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    vShadow = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. With strength 0.8 and half the samples passing, Lit
// gives mix(1, 0.5, 0.8) = 0.6, which dims the sun's diffuse and specular light but not ambient or
// emission. Back faces flip their normal, so double-sided surfaces are lit from both sides. Fog
// keeps the full colour up to its start and none beyond its end: from 10 to 50, a distance of 30
// gives half. Unlit materials return before light and fog.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uCameraPos;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;

float Lit() {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four taps half a texel apart, each itself a 2x2 compare blend: a 3x3 soft edge for 4 lookups.
    float h = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(h, -h), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-h, h), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), p.z));
    return mix(1.0, sum * 0.25, uShadowStrength);
}

void main() {
    vec4 base = texture(uMainTex, vUv) * uColor * vColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float lit = diffuse > 0.0 ? Lit() : 1.0;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 256.0, uSmoothness)) * uSmoothness : 0.0;
    vec3 color = base.rgb * (uAmbient + uLightColor * diffuse * lit) + uLightColor * spec * lit + uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - distance(uCameraPos, vWorld)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Reads only the position, at the same location as in the mesh program, so the same vertex arrays
// serve both.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth is written without any shader output.
const char* const kDepthFragment = R"(
void main() {}
)";

// Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which covers the whole view with no
// diagonal seam. With z equal to w, the depth comes out as 1.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole view, on the far plane: drawn after the opaque meshes, it only
    // shades the pixels they left empty.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSharpness;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize; // radians; 0: no sun
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = pow(1.0 - max(dir.y, 0.0), uSharpness);
    float down = pow(1.0 - max(-dir.y, 0.0), uSharpness * 4.0);
    vec3 color = dir.y >= 0.0 ? mix(uTop, uHorizon, up) : mix(uGround, uHorizon, down);
    if (uSunSize > 0.0) {
        float c = max(dot(dir, uSunDir), 0.0);
        float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.85), c);
        color += uSunColor * (disc + pow(c, 48.0) * 0.35 + pow(c, 6.0) * 0.12);
    }
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix: positions arrive already placed, and uViewProj alone decides their
// space. Attributes are position, uv and colour, matching uploads of 3, 2 and 4 floats.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

}  // namespace eng::GlShaders
