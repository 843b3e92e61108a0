// platform/ui/widget.h — the canvas and the rectangle every widget is laid out in.
//
// The canvas is 2560 × 1440 logical units at 16:9, origin bottom left, y up; the window scales it to fit and
// a window of another shape makes it wider or taller (Game::canvasSize), so widgets anchored to an edge
// follow that edge of the window.
// A widget's rectangle follows its parent's (the nearest ancestor with a widget or the canvas):
// anchors are fractions of the parent's rectangle, `size` is added to the anchored span, `position` moves
// the pivot from the anchors' reference point — so a widget with both anchors at (0.5, 0.5) is `size`
// large and centred on the parent's centre plus `position`. Objects without a widget pass their parent's
// rectangle on.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace gb {

class Painter;

// The 16:9 frame every layout is made for; the canvas is at least this large in both directions.
constexpr float kCanvasWidth = 2560.f;
constexpr float kCanvasHeight = 1440.f;

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // pivot offset from the anchors, canvas units
    Vec2 size{200, 100};  // added to the anchored span, canvas units

    static RectLayout centered(Vec2 pos, Vec2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size};
    }
    static RectLayout stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // Anchored to a corner or edge of the parent: anchor (0..1, 0..1), pivot at the same fractions.
    static RectLayout at(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, anchor, pos, size}; }
};

// The root of a UI tree. Several canvases draw in `sortOrder`, then in hierarchy order.
class Canvas : public Component {
    GB_COMPONENT(Canvas)
    int sortOrder = 0;
};

// Marks on-screen controls (pedals, steering, ...) that are drawn only while the player's last input was
// a touch (Input::touchLastUsed), with everything below them. They stay active and keep taking taps either
// way: only their drawing follows the input.
class TouchOnly : public Component {
    GB_COMPONENT(TouchOnly)
};
// True when `o` or an ancestor is marked TouchOnly.
bool touchOnly(const Object& o);

// Base of every drawn or touched UI element.
class Widget : public Component {
public:
    RectLayout rect;
    bool raycastTarget = true;  // takes pointer hits (and so counts for "pointer over UI")

    // The widget's rectangle on the canvas.
    Rect canvasRect() const;

    // Draws the widget (a drawing backend calls it in draw order; painter.h).
    virtual void paint(Painter&) const {}
    // A popup of the widget's own (a dropdown's open list) is open: it draws above every widget, with
    // paintPopup, after them all (the last one drawn, when several are open).
    virtual bool popupOpen() const { return false; }
    virtual void paintPopup(Painter&) const {}
};

// The rectangle an object occupies on the canvas (its widget's, or its parent's when it has none).
Rect canvasRectOf(const Object& o);
// The canvas an object belongs to, or nullptr outside any canvas.
Canvas* canvasOf(const Object& o);

// A plain panel: a rectangle for children, optionally filled with a colour.
class Panel : public Widget {
    GB_COMPONENT(Panel)
    Color color{0, 0, 0, 0};  // transparent by default
    float cornerRadius = 0;

    void paint(Painter& p) const override;
};

}  // namespace gb
