// freeroam/city_pause.h — the city's pause panel: the game stands still (time scale 0) while it is open.
//
// Escape and P open it and close it. Its exits each set time scale 1 before they act (the loader counts game
// time: at 0 it would never load): resume; leave the run (a stunt run ends as StuntModeComplete ends it,
// any other as LeaveCurrentLevel); home (the home loading screen to "VehicleSelection", a tally that is due
// paid first).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class CityPause final : public Component {
    GB_COMPONENT(CityPause)
    static void describe(ClassInfo& c);

    ObjectRef PausePanel;   // the panel (ResumeButton, PauseLeaveButton, PauseHomeButton)
    ObjectRef HomeLoading;  // a loading screen whose LoadingScript loads the garage when shown

    void Update() override;  // Escape and P
    void Open();
    void Resume();
    void LeaveRun();
    void Home();

    bool open() const;
};

}  // namespace gb
