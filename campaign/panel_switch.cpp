/*
 * Registers Show and Hide under the names bindings use.
 */
#include "campaign/panel_switch.h"

namespace gb {

void PanelSwitch::describe(ClassInfo& c) {
    c.op("Show", &PanelSwitch::Show);
    c.op("Hide", &PanelSwitch::Hide);
}

}  // namespace gb
