// settings/boot_settings.h — the boot scene's settings step: music is on for a player who never opened the
// menu ("MusicActive" = 1 when absent), and the stored settings hold from the first scene on.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class BootSettingsScript final : public Component {
    GB_COMPONENT(BootSettingsScript)
    void Awake() override;
};

}  // namespace gb
