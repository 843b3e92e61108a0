/*
 * Holds the GLSL sources for the renderer's passes: shadow depth, lit meshes, sky, particles and
 * the final colour pass. Depth written with the shadow pair comes back to the mesh fragment shader
 * as uShadowMap, and the post shader reads the finished scene as a texture. Attribute locations
 * are fixed in the text, so the mesh and shadow programs can read the same vertex and instance
 * buffers; a change to a location or a uniform name must be matched by the code that feeds it. The
 * noise functions are written out separately in the mesh and sky shaders, so an edit to one leaves
 * the other as it was.
 */
#include "platform/render/internal/shaders.h"

namespace gb::shaders {

// Instance matrices carry the "receives shadows" flag in the first column's w (always 0 for an affine
// transform); the vertex shader puts the 0 back.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vLight;
out float vReceive;
out vec2 vUv;
void main() {
    vUv = aUv;
    mat4 m = mat4(vec4(iM0.xyz, 0.0), iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vNormal = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
    vLocal = aPos * sqrt(s2);
    vLocalNormal = aNormal;
    vWorld = w.xyz;
    vLight = uLightViewProj * w;
    vReceive = iM0.w;
    gl_Position = uViewProj * w;
}
)";

// Has no #version line: whoever builds the program must put that first, followed by the
// TEXTURE_KIND and LIGHTS defines. surfaceUv projects along the dominant axis of the local normal,
// and vLocal already includes the object's scale, so patterns keep their size: a unit box
// stretched to 4 at tiling 1 spans −2 to 2 and shows four checker cells. The shadow bias grows
// from 1.5 texels facing the sun to 4 at grazing angles, where self-shadowing is worst. Fog
// follows the squared distance: density 0.01 at 100 units gives 1 − e^−1, about 63%. Output alpha
// comes from uColor alone.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vLight;
in float vReceive;
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uCamPos;
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform float uTiling;
uniform vec2 uOffset;
uniform vec3 uEmission;
uniform float uEnvTimer;
uniform float uSmoothness;
uniform float uMetallic;
uniform float uTime;
uniform int uPattern;  // the line-pattern program's TextureKind
uniform vec4 uColor3;
uniform float uSnowLine;
// LIGHTS (defined per program, 0 or 4): lamps with a fixed count, unused ones black. A loop over a
// uniform count costs the software rasteriser dearly.
#if LIGHTS > 0
uniform vec3 uLightPos[LIGHTS];
uniform vec3 uLightDir[LIGHTS];
uniform vec3 uLightColor[LIGHTS];
uniform vec3 uLightParam[LIGHTS];  // range, cos of the half angle (−2 for a point light), unused
#endif

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) { return 0.5 * noise(p) + 0.25 * noise(p * 2.03) + 0.125 * noise(p * 4.01) + 0.125 * noise(p * 8.1); }

vec2 surfaceUv() {
    vec3 n = abs(vLocalNormal);
    vec2 uv = n.y >= n.x && n.y >= n.z ? vLocal.xz : (n.x >= n.z ? vLocal.zy : vLocal.xy);
    return uv * uTiling + uOffset;
}

// TEXTURE_KIND is defined per program (one per costly TextureKind, one for the cheap line patterns): the
// software rasteriser runs every side of a branch, so each costly texture's code lives in its own program.
vec3 albedo(out vec3 normalTilt, out float gloss) {
    normalTilt = vec3(0.0);
    gloss = uSmoothness;
    vec3 a = uColor.rgb, b = uColor2.rgb;
#if TEXTURE_KIND == 0
    return a;
#else
    vec2 uv = surfaceUv();
#if TEXTURE_KIND == 1
    uv.x += uEnvTimer;  // "_EnvTimer" slides the line patterns along u (they repeat every 2)
    // The three line patterns share a program (uPattern: 1 checker, 2 stripes, 6 grid): each is a handful
    // of operations, far cheaper than compiling a program for each on the software rasteriser.
    if (uPattern == 1) {
        vec2 c = floor(uv);
        return mod(c.x + c.y, 2.0) < 0.5 ? a : b;
    }
    if (uPattern == 2) {
        float f = fract(uv.x);
        return mix(a, b, smoothstep(0.48, 0.52, f) - smoothstep(0.96, 1.0, f));
    }
    vec2 g = abs(fract(uv + 0.5) - 0.5);  // grid lines at whole units
    return mix(a, b, 1.0 - smoothstep(0.0, 0.04, min(g.x, g.y)));
#elif TEXTURE_KIND == 3
    return mix(a, b, fbm(uv * 4.0));  // noise
#elif TEXTURE_KIND == 4
    // Water: two scrolling wave trains and their glints, in the surface's colour (color2 is not used).
    b = mix(a, vec3(0.85, 0.95, 1.0), 0.45);
    vec2 p = uv * 0.6;
    // "_EnvTimer" turns both wave trains by whole periods over its own period of 2 (see material.h).
    float t = uTime * 0.6;
    float e = uEnvTimer * 3.14159265;
    float w = sin(p.x * 1.7 + t * 2.0 + e) * 0.5 + sin(p.y * 2.3 - t * 1.6 - e + p.x * 0.7) * 0.5;
    float n = noise(p * 1.5 + vec2(t * 0.3, -t * 0.2));
    normalTilt = vec3(cos(p.x * 1.7 + t * 2.0 + e) * 0.08, 0.0, cos(p.y * 2.3 - t * 1.6 - e) * 0.08) + (n - 0.5) * 0.15;
    gloss = max(uSmoothness, 0.85);
    return mix(a, b, clamp(0.5 + 0.35 * w + 0.3 * (n - 0.5), 0.0, 1.0));
#elif TEXTURE_KIND == 7
    // Terrain: the mesh carries the blend (u: dirt, v: rock, from its slope and a broad noise); the pixel adds
    // a grain that fades out with distance, and snow above the snow line. One hash a pixel: the software
    // rasteriser pays for every noise octave over most of the screen.
    float near = 1.0 - smoothstep(25.0, 120.0, length(vWorld - uCamPos));
    float d = hash(floor(vWorld.xz * 1.7));
    vec3 c = mix(a, uColor3.rgb, smoothstep(0.35, 0.65, vUv.x));
    c = mix(c, b, smoothstep(0.3, 0.7, vUv.y));
    float snow = uColor3.a * smoothstep(uSnowLine - 12.0, uSnowLine + 12.0, vWorld.y - vUv.y * 25.0);
    c = mix(c, vec3(0.92, 0.94, 0.97), snow);
    return c * (1.0 + (d - 0.5) * 0.22 * near);
#else
    // Asphalt: grain and patches.
    float g = noise(uv * 40.0) * 0.6 + noise(uv * 1.5) * 0.4;
    return mix(a, b, g * 0.6) * (0.9 + 0.2 * hash(floor(uv * 90.0)));
#endif
#endif
}

float shadowAt(vec3 n) {
    if (uShadows == 0 || vReceive < 0.5) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.5 * (1.0 - clamp(dot(n, uSunDir), 0.0, 1.0)));
    // The depth texture compares with linear filtering: one tap is a 2 × 2 percentage-closer filter.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
    vec3 tilt;
    float gloss;
    vec3 base = albedo(tilt, gloss);
    vec3 n = normalize(vNormal + tilt);
    vec3 v = normalize(uCamPos - vWorld);
    float sun = max(dot(n, uSunDir), 0.0);
    float shade = sun > 0.0 ? shadowAt(n) : 1.0;
    vec3 ambient = mix(uGround, uSkyTop, n.y * 0.5 + 0.5) * 0.55;
    vec3 h = normalize(uSunDir + v);
    float specPow = mix(8.0, 160.0, gloss);
    float highlight = pow(max(dot(n, h), 0.0), specPow) * gloss * (0.3 + uMetallic);
    vec3 lit = base * (ambient + uSunColor * sun * shade) + uSunColor * highlight * shade;
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 d = uLightPos[i] - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uLightParam[i].x, 0.0, 1.0);
        fall *= fall;
        if (uLightParam[i].y > -1.5) fall *= smoothstep(uLightParam[i].y, uLightParam[i].y + 0.08, dot(-l, uLightDir[i]));
        lit += base * uLightColor[i] * max(dot(n, l), 0.0) * fall;
    }
#endif
    lit += uEmission;
    float dist = length(vWorld - uCamPos);
    float fd = dist * uFogDensity;
    float fog = 1.0 - exp(-fd * fd);
    vec3 fogColor = mix(uSkyHorizon, uSkyTop, clamp(v.y * -0.5, 0.0, 0.3));
    fragColor = vec4(mix(lit, fogColor, fog), uColor.a);
}
)";

// Must place a vertex exactly where kMeshVertex computes vLight, or the depth comparison there
// would be between different points. The receive flag has to be cleared here too: left at 1, a
// vertex at x = 0.5 would get w = 1.5 instead of 1 and its shadow would be distorted.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
    mat4 m = mat4(vec4(iM0.xyz, 0.0), iM1, iM2, iM3);
    gl_Position = uLightViewProj * (m * vec4(aPos, 1.0));
}
)";

// Empty on purpose: the depth write comes from the rasteriser, and no colour is needed. With no
// discard, a caster's alpha makes no difference to its shadow.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One oversized triangle built from gl_VertexID: vertices 0, 1 and 2 land at (−1, −1), (3, −1) and
// (−1, 3), which covers the whole screen without a diagonal seam. It needs no vertex attributes,
// only a draw of three vertices. The depth sits just under 1 so that it can still pass a less-than
// test against a buffer cleared to 1.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999999, 1.0);  // at the far plane: drawn after the meshes, only where none is
}
)";

// Unprojects the pixel onto the far plane and subtracts the camera position to get the view
// direction, so uInvViewProj and uCamPos must belong to the same camera. The 0.55 power packs the
// gradient near the horizon: at up = 0.25 the sky is already about 47% uSkyTop. Below the horizon
// the ground colour is complete at up = −1/6. Adding 0.12 to the divisor keeps cloud coordinates
// finite at the horizon. Clouds are mixed in after the sun, so they can cover up to 85% of its
// glow.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uTime;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCamPos);
    float up = d.y;
    vec3 sky = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.55))
                         : mix(uSkyHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
    float s = max(dot(d, uSunDir), 0.0);
    sky += uSunColor * (pow(s, 600.0) * 2.0 + pow(s, 12.0) * 0.18);
    if (uClouds > 0.0 && up > 0.0) {
        // A layer of cloud far overhead: two octaves drifting with the wind, thinning towards the horizon.
        vec2 p = d.xz / (up + 0.12) * 1.6 + vec2(uTime * 0.01, uTime * 0.004);
        float n = noise(p) * 0.65 + noise(p * 2.7 + 3.1) * 0.35;
        float c = smoothstep(1.0 - uClouds, 1.15 - uClouds * 0.6, n) * smoothstep(0.0, 0.25, up);
        vec3 lit = uCloudColor * (0.8 + 0.35 * s);
        sky = mix(sky, lit, c * 0.85);
    }
    fragColor = vec4(sky, 1.0);
}
)";

// The two instance vectors follow the field order of Billboard: position and size, then colour.
// uRight and uUp must be the camera's unit axes in world space for the quad to face it at the
// right size. Size is the full width, so corners are expected at ±0.5.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// With corners at ±0.5, r is 1 at the middle of each edge and about 1.41 at the corners, which are
// discarded, leaving a round spot. It is solid up to 0.35 and half faded at 0.675. Only alpha
// carries the fade, so additive blending must also multiply the colour by source alpha, or the
// spots would have hard edges.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The same single-triangle trick as the sky's, but passing texture coordinates: they run from 0 to
// 2 over the triangle, and the part on screen gets exactly 0 to 1. The scene texture is therefore
// stretched over the whole viewport, whatever its own size.
const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// "ColorCurves": a gentle S-curve on each channel, a little more saturation and a warm lift in the mids.
const char* const kPostFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform int uCurves;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uCurves != 0) {
        vec3 s = c * c * (3.0 - 2.0 * c);
        c = mix(c, s, 0.45);
        float l = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(l), c, 1.18);
        c *= vec3(1.03, 1.0, 0.96);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace gb::shaders
