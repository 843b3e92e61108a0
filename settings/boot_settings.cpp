/*
 * Seeds the music default before applying the stored settings, so a first run applies it too.
 */
#include "settings/boot_settings.h"

#include "platform/store/progress_store.h"
#include "settings/stored_settings.h"

namespace gb {

void BootSettingsScript::Awake() {
    seedMusicDefault(game().store());
    applyStoredSettings(game());
}

}  // namespace gb
