// campaign/game_complete_script.h — the complete panel's second button set: next, restart and home, each an
// immediate load (no progress bar, no adverts). Its run ends after level 10: next from level 10 or later
// opens "MainMenu".
#pragma once

#include "platform/engine/game.h"

namespace gb {

class GameCompleteScript final : public Component {
    GB_COMPONENT(GameCompleteScript)
    static void describe(ClassInfo& c);

    static constexpr int kLastLevel = 10;  // next beyond this opens "MainMenu"

    void NextClicked();     // time scale 1; "C_Level" + 1; the level scene again, or "MainMenu" after 10
    void RestartClicked();  // the level scene again; time scale 1
    void HomeClicked();     // time scale 1; "MainMenu"
};

}  // namespace gb
