/*
 * Works out canvas rectangles by climbing from an object to its canvas and laying each widget out
 * in its parent's result on the way back. Nothing is cached, so a changed layout shows at the next
 * call.
 */
#include "platform/ui/widget.h"

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/ui/painter.h"

namespace gb {

// In a parent 1000 wide at x 0, centred anchors and pivot with position 10 and size 200 give px
// 510 and a span from 410 to 610.
static Rect layoutIn(const RectLayout& l, Rect p) {
    float x0 = p.x + l.anchorMin.x * p.w, x1 = p.x + l.anchorMax.x * p.w;
    float y0 = p.y + l.anchorMin.y * p.h, y1 = p.y + l.anchorMax.y * p.h;
    float w = (x1 - x0) + l.size.x, h = (y1 - y0) + l.size.y;
    float px = x0 + (x1 - x0) * l.pivot.x + l.position.x;
    float py = y0 + (y1 - y0) * l.pivot.y + l.position.y;
    return {px - w * l.pivot.x, py - h * l.pivot.y, w, h};
}

Rect canvasRectOf(const Object& o) {
    const Vec2 size = o.game().canvasSize();
    // A bare canvas ends the climb, whatever its parents are.
    if (o.get<Canvas>() && !o.get<Widget>()) return {0, 0, size.x, size.y};
    Rect parent = o.parent() ? canvasRectOf(*o.parent()) : Rect{0, 0, size.x, size.y};
    if (const Widget* w = o.get<Widget>()) return layoutIn(w->rect, parent);
    return parent;
}

Rect Widget::canvasRect() const {
    return canvasRectOf(object());
}

bool touchOnly(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get<TouchOnly>()) return true;
    return false;
}

Canvas* canvasOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->get<Canvas>()) return c;
    return nullptr;
}

void Panel::paint(Painter& p) const {
    if (color.a <= 0) return;
    PaintRect r = p.toWindow(canvasRect());
    p.fillRect(r.min, r.max, color, cornerRadius * p.scale());
}

}  // namespace gb
