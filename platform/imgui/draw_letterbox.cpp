/*
 * Fits the canvas to a window and converts points both ways. The picture fills the window; the
 * canvas grows along the spare axis instead of leaving bars.
 */
#include "platform/imgui/draw_letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/widget.h"

namespace gb {

Letterbox Letterbox::fit(int w, int h) {
    Letterbox l;
    // A zero-sized window would otherwise give a zero scale and a division by it.
    l.windowW = std::max(w, 1);
    l.windowH = std::max(h, 1);
    l.scale = std::min(l.windowW / kCanvasWidth, l.windowH / kCanvasHeight);
    l.pictureW = l.windowW;
    l.pictureH = l.windowH;
    // The side the 16:9 frame fills exactly keeps its length (no rounding drift at 16:9).
    l.canvasW = l.windowW / kCanvasWidth <= l.windowH / kCanvasHeight ? kCanvasWidth : l.windowW / l.scale;
    // A 2:1 window keeps kCanvasHeight and widens the canvas to twice that.
    l.canvasH = l.windowW / kCanvasWidth <= l.windowH / kCanvasHeight ? l.windowH / l.scale : kCanvasHeight;
    return l;
}

Vec2 Letterbox::toCanvas(float px, float py) const {
    float sx = static_cast<float>(pictureW) / canvasW, sy = static_cast<float>(pictureH) / canvasH;
    // Exact inverse of toWindow, including the y flip.
    return {(px - left) / sx, canvasH - (py - top) / sy};
}

Vec2 Letterbox::toWindow(Vec2 c) const {
    float sx = static_cast<float>(pictureW) / canvasW, sy = static_cast<float>(pictureH) / canvasH;
    return {left + c.x * sx, top + (canvasH - c.y) * sy};
}

}  // namespace gb
