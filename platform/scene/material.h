// platform/scene/material.h — surface looks: a colour, a procedural texture, offsets and float properties.
//
// Renderers share a material until code asks for their own instance (MeshRenderer::material()), as a scene
// editor's runtime does: changing the shared one changes every renderer that uses it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/math.h"

namespace gb {

// "_EnvTimer" is a phase with this period: the line patterns (whose u repeats every 2) and the water's
// waves look the same at t and t + kEnvTimerPeriod, so a timer that wraps at it never jumps.
constexpr float kEnvTimerPeriod = 2.f;

// Terrain blends color (grass or sand), color3 (dirt) and color2 (rock) by the mesh's own weights (its
// vertices' u: dirt, v: rock), with snow (color3's alpha above 0) on what lies higher than "_SnowLine".
enum class TextureKind : uint8_t { None, Checker, Stripes, Noise, Water, Asphalt, Grid, Terrain };

struct Material {
    std::string name;
    Color color = Color::white();
    TextureKind texture = TextureKind::None;
    Color color2 = Color::hex(0x202020);  // the texture's second colour
    Color color3 = Color::clear();        // a third one (terrain)
    float tiling = 1;                     // texture repeats per world unit (or per mesh for None)
    float metallic = 0, smoothness = 0.3f;
    Color emission = Color::clear();                   // added light (lamps, boost pads)
    bool transparent = false;                          // alpha blended
    std::map<std::string, Vec2, std::less<>> offsets;  // texture offsets by property ("_MainTex")
    std::map<std::string, float, std::less<>> floats;  // float properties ("_EnvTimer")

    Vec2 textureOffset(std::string_view prop = "_MainTex") const {
        auto it = offsets.find(prop);
        return it == offsets.end() ? Vec2{} : it->second;
    }
    void setTextureOffset(std::string_view prop, Vec2 v) { offsets[std::string(prop)] = v; }
    float getFloat(std::string_view prop, float fallback = 0) const {
        auto it = floats.find(prop);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(std::string_view prop, float v) { floats[std::string(prop)] = v; }

    static std::shared_ptr<Material> make(Color c, TextureKind t = TextureKind::None) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->texture = t;
        return m;
    }
};

}  // namespace gb
