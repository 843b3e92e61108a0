// campaign/sliding_obstacle.h — a moving obstacle of a level: it swings along one of its own axes, either
// side of where the scene put it, on game time (a kinematic body, so it pushes what it meets).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class SlidingObstacle final : public Component {
    GB_COMPONENT(SlidingObstacle)
    static void describe(ClassInfo& c);

    Vec3 axis = Vec3::right();  // direction of travel, parent frame
    float travel = 3;           // m either side of the resting place
    float period = 4;           // s for one full swing (there and back)

    void Start() override;
    void FixedUpdate() override;

private:
    Vec3 rest_;
    double started_ = 0;
};

}  // namespace gb
