#include "platform/ui/hold_axis.h"

#include "platform/engine/game.h"
#include "platform/ui/controls.h"

namespace gb {

void HoldAxis::describe(ClassInfo& c) {
    c.field("axis", &HoldAxis::axis);
    c.field("value", &HoldAxis::value);
}

void HoldAxis::sync() {
    const Button* b = get<Button>();
    setApplied(b && b->held());
}

void HoldAxis::setApplied(bool on) {
    if (on == applied_) return;
    if (on) {
        appliedAxis_ = axis;  // a field changed while held still takes back what was added
        appliedValue_ = value;
        game().input().addHeldAxis(appliedAxis_, appliedValue_);
    } else {
        game().input().addHeldAxis(appliedAxis_, -appliedValue_);
    }
    applied_ = on;
}

}  // namespace gb
