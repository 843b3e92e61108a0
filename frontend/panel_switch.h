// frontend/panel_switch.h — shows or hides its own object: what a scene binds a close or open button to
// when no controller operation does it (the privacy notice's close, the rating prompt's "later", the
// store and settings panels).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class PanelSwitch final : public Component {
    GB_COMPONENT(PanelSwitch)
    static void describe(ClassInfo& c) {
        c.op("SetActive", &PanelSwitch::SetActive);
        c.op("Toggle", &PanelSwitch::Toggle);
    }

    void SetActive(bool on) { object().setActive(on); }
    void Toggle() { object().setActive(!object().activeSelf()); }
};

}  // namespace gb
