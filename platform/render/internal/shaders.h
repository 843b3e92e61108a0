// platform/render/internal/shaders.h — the renderer's GLSL 3.30 sources.
#pragma once

namespace gb::shaders {

extern const char* const kMeshVertex;    // instanced meshes: lit, shadowed, fogged, procedural textures
extern const char* const kMeshFragment;  // without its #version line: compiled once per TEXTURE_KIND
                                         // (1 serves checker, stripes and grid, by uPattern)
extern const char* const kShadowVertex;  // depth only, from the sun
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;  // full-screen sky gradient with the sun's glow
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;  // camera-facing billboards
extern const char* const kParticleFragment;
extern const char* const kPostVertex;  // the scene picture onto the window, with the colour correction
extern const char* const kPostFragment;

}  // namespace gb::shaders
