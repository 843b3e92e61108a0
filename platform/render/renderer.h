// platform/render/renderer.h — draws a game's scene with OpenGL 3.3 core.
//
// Each frame: every active MeshRenderer is gathered with its world matrix (one walk of the object tree; a
// moving physics body is drawn between its last two steps), sorted by texture program, material and shape,
// and drawn instanced, one draw call per run of what lies inside each pass's view volume. The sun's shadow
// map (sized to the quality level: 512 … 2048) is drawn once around the main camera's view; planes receive
// shadows but cast none. Then each active camera, in depth order, draws the meshes with fog, the sky gradient
// where no mesh is, and the particles, into its viewport of the scene picture (insets such as a mini-map use
// a part of it). `present` puts the picture into the window's letterbox rectangle, with the colour
// correction when the main camera lists "ColorCurves".
// Each costly TextureKind has its own shader program, and the cheap line patterns (checker, stripes, grid)
// share one (each also with lamps: the four nearest), built the first time a scene uses it: the software
// rasteriser runs every side of a branch, so one big shader would cost them all.
// Buffers grow to the largest frame seen and are then reused: no allocation per frame in steady state.
// Needs a current OpenGL 3.3 context for every call after construction.
#pragma once

#include <memory>

namespace gb {

class Game;
class ParticleField;
class RendererGl;  // internal/renderer_gl.h

struct RenderStats {
    int drawCalls = 0;  // mesh and particle draw calls of the last frame (all cameras and the shadow map)
    int meshes = 0;     // mesh renderers gathered (active and enabled)
    int visible = 0;    // of those, inside the main camera's view (the rest are culled)
    int batches = 0;    // material × shape runs
    int cameras = 0;
    int particles = 0;
    int shadowMapSize = 0;  // 0 = no shadows this frame
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the shape meshes. False (with a log line) when the GL cannot.
    bool init(Game& game);
    // Draws the scene into the scene picture of `width` × `height` pixels (the game's 16:9 area).
    void render(Game& game, int width, int height);
    // Draws the last scene picture into framebuffer `target` (0 = the window's) of windowW × windowH pixels
    // at (x, y, w, h), GL's bottom-left origin; the rest is cleared black (the letterbox bars).
    void present(unsigned target, int windowW, int windowH, int x, int y, int w, int h);
    const RenderStats& stats() const;
    const ParticleField& particles() const;

private:
    std::unique_ptr<RendererGl> gl_;
};

}  // namespace gb
