// campaign/replay_on_show.h — plays its object's sound and particle effect each time the object is shown
// (the checkpoint effect is shown again at every checkpoint; "play on awake" only plays the first time).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class ReplayOnShow final : public Component {
    GB_COMPONENT(ReplayOnShow)
    void OnEnable() override;
};

}  // namespace gb
