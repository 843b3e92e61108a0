/*
 * Steers a border arrow towards this object. Update refreshes the camera handle and the two probe
 * points, then IndicateObject projects the target, lets the pure function place choose position,
 * angle and visibility, and writes the result to the arrow. IndicateObject relies on the probe
 * points of the latest Update, so a call before the first one compares against unset points.
 */
#include "extras/indicator.h"

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/ui/widget.h"

namespace gb {

void Indicator::describe(ClassInfo& c) {
    c.op("IndicateObject", &Indicator::IndicateObject);
}

float Indicator::RemapValueRange(float value, float rangeFromMin, float rangeFromMax, float rangeToMin,
                                 float rangeToMax) {
    // Linear and unclamped; the target range may run downwards. For example, 720 in 120 … 1320
    // mapped to 135 … 45 gives 135 − 45 = 90.
    return (value - rangeFromMin) * (rangeToMax - rangeToMin) / (rangeFromMax - rangeFromMin) + rangeToMin;
}

Indicator::Placement Indicator::place(float x, float y, bool behind) {
    const float cx = kCanvasWidth / 2, cy = kCanvasHeight / 2;
    const float left = kInset, right = kCanvasWidth - kInset;
    const float bottom = kInset, top = kCanvasHeight - kInset;
    Placement p;
    p.shown = behind || x <= left || x >= right || y <= bottom || y >= top;
    if (!std::isfinite(x) || !std::isfinite(y) || (x == cx && y == cy)) {
        // No direction to point along: the bottom centre, pointing down.
        p.x = cx;
        p.y = bottom;
        p.angle = 180;
        p.shown = behind || !std::isfinite(x) || !std::isfinite(y);
        return p;
    }
    float c, r;
    if (!behind) {
        c = x <= cx ? left : right;
        r = y <= cy ? bottom : top;
    } else {
        c = x <= cx ? right : left;
        r = y <= cy ? top : bottom;
    }
    // Level with the centre the row is never met (e is infinite): the column branch takes it.
    float e = y != cy ? cx + (x - cx) * (r - cy) / (y - cy) : INFINITY;
    // For (3000, 1000) in front, the line meets the top row at about x = 4966, beyond the right
    // column at 2440, so the column is used and the arrow sits at about y = 909.
    if (e >= left && e <= right) {
        p.x = e;
        p.y = r;
    } else {
        p.x = c;
        p.y = x != cx ? cy + (y - cy) / (x - cx) * (c - cx) : r;
    }
    // Exact comparison works because c is a copy of left or right. At a corner the column wins,
    // but the row formula gives the same direction: −135 and 225 at bottom right.
    if (p.x == left)
        p.angle = RemapValueRange(p.y, bottom, top, 135, 45);
    else if (p.x == right)
        p.angle = RemapValueRange(p.y, bottom, top, -135, -45);
    else if (p.y == bottom)
        p.angle = RemapValueRange(p.x, left, right, 135, 225);
    else
        p.angle = RemapValueRange(p.x, left, right, 45, -45);
    return p;
}

void Indicator::Start() {
    mainCamera = Camera::main(game());
}

void Indicator::Update() {
    Camera* cam = mainCamera.get();
    if (!cam) cam = Camera::main(game());  // the scene's camera may have been replaced
    if (!cam) return;
    // Stored before the call below, because IndicateObject reads the handle again.
    mainCamera = cam;
    const Object& co = cam->object();
    frontVectorCamera = co.position() + co.forward();
    backVectorCamera = co.position() - co.forward();
    IndicateObject();
}

void Indicator::IndicateObject() {
    Object* a = arrow.get();
    Camera* cam = mainCamera.get();
    if (!a || !cam) return;
    const Vec3 t = object().position();
    const bool behind = (t - frontVectorCamera).length() >= (t - backVectorCamera).length();
    const Vec3 s = cam->worldToScreenPoint(t);
    const Placement p = place(s.x, s.y, behind);

    // The arrow's place is given in canvas units: its widget is anchored at its parent's bottom left.
    if (auto* w = a->get<Widget>()) {
        const Rect parent =
            a->parent() ? canvasRectOf(*a->parent()) : Rect{0, 0, kCanvasWidth, kCanvasHeight};
        w->rect.anchorMin = w->rect.anchorMax = {0, 0};
        // The widget's position counts from its parent's corner: canvas x 1280 in a parent
        // starting at 200 becomes 1080.
        w->rect.position = {p.x - parent.x, p.y - parent.y};
    } else {
        a->setPosition({p.x, p.y, 0});
    }
    a->setLocalEulerAngles({0, 0, p.angle});
    if (a->activeSelf() != p.shown) a->setActive(p.shown);
    showing_ = p.shown;
}

void Indicator::OnDisable() {
    // An indicator that is not showing the arrow leaves it alone, since another one sharing it may
    // have it on.
    if (!showing_) return;
    showing_ = false;
    if (Object* a = arrow.get(); a && a->activeSelf()) a->setActive(false);
}

}  // namespace gb
