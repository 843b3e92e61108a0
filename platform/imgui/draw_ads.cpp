/*
 * Places the simulated adverts in canvas units, with y growing upwards from the bottom edge:
 * banners sit flush in a corner or centred along an axis, and a tap on a full-screen advert
 * becomes an action name.
 */
#include "platform/imgui/draw_ads.h"

namespace gb {

Rect adBannerRect(const AdBannerView& b, Vec2 canvas) {
    float w = b.width * kAdUnitsPerPoint, h = b.height * kAdUnitsPerPoint;
    float left = 0, cx = (canvas.x - w) / 2, right = canvas.x - w;
    float top = canvas.y - h, cy = (canvas.y - h) / 2, bottom = 0;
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

Rect adCardRect(Vec2 canvas) {
    return {0, 0, canvas.x, canvas.y};
}

Rect adCloseRect(Vec2 canvas) {
    return {canvas.x - 200, canvas.y - 200, 160, 160};
}

const char* adTapAction(const AdFullScreenView& v, Vec2 p, Vec2 canvas) {
    using K = AdFullScreenView::Kind;
    if (v.kind == K::None) return "";
    if (v.kind == K::Splash) return "close";
    // Until the advert is closable, a tap on the close square counts as a click, like the rest of
    // the card. Once closable, elapsed equal to length already gives "finish".
    if (!v.closable || !adCloseRect(canvas).contains(p)) return "click";
    return v.elapsed >= v.length ? "finish" : "close";
}

}  // namespace gb
