// platform/ui/hit_test.h — which widget a pointer is over.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace gb {

class Game;
class Widget;
class Control;

// Every active widget in drawing order (canvases by sort order, then hierarchy order; later draws on top).
void widgetsInDrawOrder(Game& game, std::vector<Widget*>& out);
// The top-most raycast-target widget under a canvas point, or nullptr.
Widget* widgetAt(Game& game, Vec2 canvasPoint);
// The control (button, slider, ...) that a tap at the point reaches: the top-most raycast target, or
// its nearest control ancestor. nullptr when the top-most hit is not part of a control.
Control* controlAt(Game& game, Vec2 canvasPoint);

}  // namespace gb
