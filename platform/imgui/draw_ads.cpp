#include "platform/imgui/draw_ads.h"

#include "platform/ui/widget.h"

namespace gb {

Rect adBannerRect(const AdBannerView& b) {
    float w = b.width * kAdUnitsPerPoint, h = b.height * kAdUnitsPerPoint;
    float left = 0, cx = (kCanvasWidth - w) / 2, right = kCanvasWidth - w;
    float top = kCanvasHeight - h, cy = (kCanvasHeight - h) / 2, bottom = 0;
    switch (b.corner) {
        case AdCorner::TopLeft:
            return {left, top, w, h};
        case AdCorner::TopCenter:
            return {cx, top, w, h};
        case AdCorner::TopRight:
            return {right, top, w, h};
        case AdCorner::BottomLeft:
            return {left, bottom, w, h};
        case AdCorner::BottomCenter:
            return {cx, bottom, w, h};
        case AdCorner::BottomRight:
            return {right, bottom, w, h};
        case AdCorner::Center:
            return {cx, cy, w, h};
    }
    return {left, top, w, h};
}

Rect adCardRect() {
    return {0, 0, kCanvasWidth, kCanvasHeight};
}

Rect adCloseRect() {
    return {kCanvasWidth - 200, kCanvasHeight - 200, 160, 160};
}

const char* adTapAction(const AdFullScreenView& v, Vec2 p) {
    using K = AdFullScreenView::Kind;
    if (v.kind == K::None) return "";
    if (v.kind == K::Splash) return "close";
    if (!v.closable || !adCloseRect().contains(p)) return "click";
    return v.elapsed >= v.length ? "finish" : "close";
}

}  // namespace gb
