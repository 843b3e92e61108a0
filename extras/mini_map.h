// extras/mini_map.h — keeps the mini-map's camera above the vehicle the player drives, turned with it.
//
// Each frame, with V the vehicle the play scene publishes as driven (the robot, then the car, in a level;
// the car in the city): the camera stands at (V's x, `mapPlane`'s y + 25, V's z)
// looking straight down, rotated (90, V's heading, 0). While no vehicle is published, or the published one
// is gone, it does nothing.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class MiniMap final : public Component {
    GB_COMPONENT(MiniMap)
    static void describe(ClassInfo& c);

    static constexpr float kHeight = 25;  // metres above the map's ground plane

    ObjectRef mapPlane;       // the map's ground plane
    ObjectRef miniMapCamera;  // the mini-map camera's object

    void Update() override;
};

}  // namespace gb
