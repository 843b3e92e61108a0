// platform/imgui/draw.h — draws every widget of the running game's canvases with Dear ImGui, on top of the
// scene picture, scaled and letterboxed to the window (see draw_letterbox.h).
//
// Widgets draw in the engine's draw order (canvases by sort order, then hierarchy order), each through its
// own paint() with this drawer's Painter (platform/ui/painter.h): panels, images (colour, fill amount,
// procedural icons), texts in DejaVu Sans (bold where asked) at their canvas size times the window's scale,
// buttons, sliders, toggles, dropdowns (an open list draws above everything) and input fields.
// Then what the ad SDKs show (banners, and a full-screen advert above all), then the frame-rate overlay.
// Fonts are rasterised for the window's scale, again when the window changes size.
// Needs a current OpenGL 3.3 context.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/imgui/draw_letterbox.h"

struct ImFont;
struct ImDrawList;
struct ImGuiContext;

namespace gb {

class Game;
class Widget;

class UiDrawer {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // Creates the ImGui context and its OpenGL backend. False (with a log line) when it cannot; a missing
    // font file falls back to ImGui's built-in font, with one log line.
    // With `expectedScale` (the letterbox scale the first frame will have) the glyphs start rasterising on a
    // helper thread at once.
    bool init(Game& game, float expectedScale = 0);
    // Draws the canvases, the adverts and the overlay into the bound window framebuffer.
    void draw(Game& game, const Letterbox& box);
    // The frame-rate overlay's text (F3); empty hides it.
    void setOverlay(std::string text) { overlay_ = std::move(text); }
    int widgetsDrawn() const { return widgetsDrawn_; }

private:
    friend class ImGuiPainter;
    void buildFonts(float scale);      // rasterises when needed, then uploads the atlas
    void rasterizeFonts(float scale);  // CPU only: safe on the helper thread
    ImFont* fontFor(float pixels, bool bold) const;
    void drawText(ImDrawList* dl, const std::string& text, float canvasSize, bool bold, unsigned color,
                  float x0, float y0, float x1, float y1, int align, float scale);
    void drawAds(ImDrawList* dl, Game& game, const Letterbox& box);

    ImGuiContext* ctx_ = nullptr;
    bool backend_ = false;
    float fontScale_ = -1;    // the scale of the uploaded atlas
    float rasterScale_ = -1;  // the scale of the rasterised atlas
    std::thread fontThread_;
    std::vector<ImFont*> regular_, bold_;
    std::vector<float> sizes_;  // pixel size of each font in regular_ / bold_
    unsigned fontTexture_ = 0;  // the atlas (one byte a pixel), ours rather than the backend's
    std::string overlay_;
    std::vector<Widget*> widgets_;
    int widgetsDrawn_ = 0;
    double lastTime_ = 0;
    Game* game_ = nullptr;
};

}  // namespace gb
