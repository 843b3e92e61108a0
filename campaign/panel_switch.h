// campaign/panel_switch.h — lets a button show or hide a panel by name of operation, as a scene editor's
// "set active" binding does (the pause panel's resume button closes the panel with it).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class PanelSwitch final : public Component {
    GB_COMPONENT(PanelSwitch)
    static void describe(ClassInfo& c);

    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
};

}  // namespace gb
