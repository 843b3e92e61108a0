/*
 * Draws labels and images in window pixels. Each paint() converts its canvas rectangle with the
 * painter's toWindow(), then issues text, icon or shape calls without changing the widget. An
 * image takes one of three routes: a known icon name wins, then a partial radial fill, and
 * otherwise a filled rectangle.
 */
#include "platform/ui/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/ui/painter.h"

namespace gb {

void Text::describe(ClassInfo& c) {
    c.field("text", &Text::text);
    c.field("color", &Text::color);
}

void Image::describe(ClassInfo& c) {
    c.field("color", &Image::color);
    c.field("fillAmount", &Image::fillAmount);
}

void Text::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    if (backColor.a > 0 && !text.empty())
        p.fillRect(r.min, r.max, backColor, std::min(r.max.y - r.min.y, r.max.x - r.min.x) * 0.2f);
    p.text(text, fontSize, bold, color, r.min, r.max, align);
}

void Image::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float s = p.scale();
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0 || color.a <= 0) return;
    Vec2 mn = r.min, mx = r.max;
    bool radial = fillMethod == FillMethod::Radial && f < 1;
    if (fillMethod == FillMethod::Horizontal) mx.x = mn.x + (r.max.x - r.min.x) * f;
    // Window y runs down, so the fill rises from the bottom: a rectangle from y 100 to 200 at f =
    // 0.25 starts at 175.
    if (fillMethod == FillMethod::Vertical) mn.y = mx.y - (r.max.y - r.min.y) * f;
    if (!sprite.empty() && p.isIcon(sprite)) {
        // An icon turns with its object's rotation about the screen's normal (the indicator's arrow).
        const float turn = std::remainder(object().localEulerAngles().z, 360.f);
        // remainder() folds the angle into −180…180, so 359.9995 counts as upright. A turned icon
        // ignores the partial fill.
        if (std::fabs(turn) > 1e-3f) {
            p.turnedIcon(sprite, r.min, r.max, color, turn);
        } else {
            // The icon keeps its full layout and is cut by the clip, not squeezed into the filled
            // part.
            p.pushClip(mn, mx);
            p.icon(sprite, r.min, r.max, color);
            p.popClip();
        }
    } else if (radial) {
        // A pie from twelve o'clock, clockwise, clipped to the rectangle.
        Vec2 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
        // The full diagonal reaches past every corner, so the clip decides the pie's outer edge.
        float rad = std::hypot(r.max.x - r.min.x, r.max.y - r.min.y);
        p.pushClip(r.min, r.max);
        // Half a fill gives 24 segments of 7.5° each.
        int segs = std::max(3, static_cast<int>(48 * f));
        for (int i = 0; i < segs; ++i) {
            float a0 = -kPi / 2 + 2 * kPi * f * i / segs, a1 = -kPi / 2 + 2 * kPi * f * (i + 1) / segs;
            p.fillTriangle(c, {c.x + std::cos(a0) * rad, c.y + std::sin(a0) * rad},
                           {c.x + std::cos(a1) * rad, c.y + std::sin(a1) * rad}, color);
        }
        p.popClip();
    } else {
        p.fillRect(mn, mx, color, cornerRadius * s);
    }
}

}  // namespace gb
