/*
 * Finds what lies under a canvas point. Each query rebuilds the draw order and searches it
 * backwards, so the widget painted last wins. controlAt() then climbs from that widget to a
 * control.
 */
#include "platform/ui/hit_test.h"

#include <algorithm>

#include "platform/engine/game.h"
#include "platform/ui/controls.h"

namespace gb {

static void collect(Object& o, std::vector<Widget*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && !w->destroyed() && w->enabled()) out.push_back(w);
    // Children follow their parent's own widgets, so they draw over it; an inactive object drops
    // its whole subtree.
    for (Object* ch : o.children()) collect(*ch, out);
}

void widgetsInDrawOrder(Game& game, std::vector<Widget*>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : game.findObjectsOfType<Canvas>()) {
        Object* up = c->object().parent();
        if (!up || !canvasOf(*up)) canvases.push_back(c);  // nested canvases draw with their root
    }
    // Stable, so canvases with equal sortOrder keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) collect(c->object(), out);
}

Widget* widgetAt(Game& game, Vec2 p) {
    std::vector<Widget*> ws;
    widgetsInDrawOrder(game, ws);
    for (auto it = ws.rbegin(); it != ws.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->canvasRect().contains(p)) return *it;
    return nullptr;
}

Control* controlAt(Game& game, Vec2 p) {
    Widget* w = widgetAt(game, p);
    if (!w) return nullptr;
    // Only the top-most hit is climbed from: a plain image covering a button blocks it.
    for (Object* o = &w->object(); o; o = o->parent())
        if (Control* c = o->get<Control>()) return c;
    return nullptr;
}

}  // namespace gb
