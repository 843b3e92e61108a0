// platform/ui/painter.h — what a widget draws itself with: filled and outlined shapes, texts and the
// procedural icons, in window pixels (origin top left, y down).
//
// A drawing backend (the ImGui drawer, platform/imgui/draw.h) implements it and hands it to each widget's
// paint() in draw order, so a new kind of widget says in its own file what it looks like. `scale()` is window
// pixels per canvas unit; text sizes are canvas units. Colours are drawn as given (alpha included).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace gb {

enum class TextAlign : uint8_t { Left, Center, Right };

// A rectangle in window pixels.
struct PaintRect {
    Vec2 min, max;
    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual PaintRect toWindow(const Rect& canvas) const = 0;
    virtual float scale() const = 0;

    virtual void fillRect(Vec2 min, Vec2 max, Color c, float radius = 0) = 0;
    virtual void strokeRect(Vec2 min, Vec2 max, Color c, float radius, float thickness) = 0;
    virtual void fillCircle(Vec2 centre, float radius, Color c, int segments) = 0;
    virtual void strokeCircle(Vec2 centre, float radius, Color c, int segments, float thickness) = 0;
    virtual void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color col) = 0;
    virtual void line(Vec2 a, Vec2 b, Color c, float thickness) = 0;
    virtual void polyline(const Vec2* points, int count, Color c, float thickness) = 0;
    // Clips what follows to the rectangle (within the current clip) until the matching popClip.
    virtual void pushClip(Vec2 min, Vec2 max) = 0;
    virtual void popClip() = 0;

    // `text` wrapped at word boundaries into [min, max], centred vertically, aligned horizontally.
    virtual void text(const std::string& text, float canvasSize, bool bold, Color c, Vec2 min, Vec2 max,
                      TextAlign align) = 0;
    // The width in window pixels of one line of `text`.
    virtual float textWidth(const std::string& text, float canvasSize, bool bold) = 0;
    // The procedural icon `name` (see platform/imgui/draw_icons.h) centred in [min, max]; false when the
    // name is not an icon (nothing is drawn).
    virtual bool icon(std::string_view name, Vec2 min, Vec2 max, Color c) = 0;
    // The same icon turned `degrees` counter-clockwise about the rectangle's centre, as on the canvas
    // (the indicator's arrow); a painter that cannot turn draws it upright.
    virtual bool turnedIcon(std::string_view name, Vec2 min, Vec2 max, Color c, float degrees) {
        (void)degrees;
        return icon(name, min, max, c);
    }
    virtual bool isIcon(std::string_view name) const = 0;
};

// The colour with its alpha scaled (faded controls).
inline Color faded(Color c, float alphaMul) {
    return {c.r, c.g, c.b, c.a * alphaMul};
}
inline float luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace gb
