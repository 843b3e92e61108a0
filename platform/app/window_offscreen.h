// platform/app/window_offscreen.h — the window's drawing without its loop: a hidden window and its OpenGL
// context, the renderer and the UI drawer, for tests, benchmarks and tools that look at pictures.
//
//     OffscreenView view;
//     if (!view.open(game, 1280, 720)) GTEST_SKIP();   // no OpenGL here
//     game.frame(1 / 60.0);
//     view.draw(game);
//     Rgba px = view.at({1280, 720});                    // the canvas centre
// With no display it uses SDL's offscreen driver (EGL). One view per process at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/imgui/draw_letterbox.h"

namespace gb {

class Game;
class Renderer;
class UiDrawer;

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class OffscreenView {
public:
    OffscreenView();
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // A hidden window of w × h pixels with an OpenGL 3.3 context. False (with a log line) when unavailable.
    bool open(Game& game, int w, int h);
    // Draws the game as it stands (scene, then widgets and adverts) and reads the pixels back.
    // With `ui` false only the scene is drawn; with `readBack` false the pixels are not read (benchmarks:
    // the drawing is finished instead, as a swap would).
    void draw(Game& game, bool ui = true, bool readBack = true);
    // Draws the scene only, without reading back (benchmarks).
    void drawSceneOnly(Game& game);
    // The pixel under a canvas point, or at window pixel (x, y) from the top left.
    Rgba at(Vec2 canvasPoint) const;
    Rgba pixel(int x, int y) const;
    // Writes the last picture as a PNG.
    bool save(const std::string& path) const;
    const Letterbox& box() const { return box_; }
    Renderer& renderer() { return *renderer_; }
    // RGBA, top row first, box().windowW × box().windowH.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiDrawer> ui_;
    Letterbox box_;
    std::vector<uint8_t> pixels_;
};

}  // namespace gb
