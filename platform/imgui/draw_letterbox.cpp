#include "platform/imgui/draw_letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/widget.h"

namespace gb {

Letterbox Letterbox::fit(int w, int h) {
    Letterbox l;
    l.windowW = std::max(w, 1);
    l.windowH = std::max(h, 1);
    l.scale = std::min(l.windowW / kCanvasWidth, l.windowH / kCanvasHeight);
    l.pictureW = std::max(1, static_cast<int>(std::lround(kCanvasWidth * l.scale)));
    l.pictureH = std::max(1, static_cast<int>(std::lround(kCanvasHeight * l.scale)));
    l.left = std::floor((l.windowW - l.pictureW) * 0.5f);
    l.top = std::floor((l.windowH - l.pictureH) * 0.5f);
    return l;
}

Vec2 Letterbox::toCanvas(float px, float py) const {
    float sx = static_cast<float>(pictureW) / kCanvasWidth, sy = static_cast<float>(pictureH) / kCanvasHeight;
    return {(px - left) / sx, kCanvasHeight - (py - top) / sy};
}

Vec2 Letterbox::toWindow(Vec2 c) const {
    float sx = static_cast<float>(pictureW) / kCanvasWidth, sy = static_cast<float>(pictureH) / kCanvasHeight;
    return {left + c.x * sx, top + (kCanvasHeight - c.y) * sy};
}

}  // namespace gb
