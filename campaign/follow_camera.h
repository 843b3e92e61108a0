// campaign/follow_camera.h — a camera that follows the driven vehicle from behind and above, easing
// towards its place (the robot's camera; the car's until the vehicle camera takes over).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class FollowCamera final : public Component {
    GB_COMPONENT(FollowCamera)
    static void describe(ClassInfo& c);

    ObjectRef target;     // what it follows; empty: the driven vehicle
    float distance = 7;   // m behind
    float height = 3;     // m above
    float lookAhead = 2;  // m ahead of the target it looks at
    float stiffness = 6;  // 1/s: how fast it eases to its place

    void Start() override;
    void LateUpdate() override;

private:
    void place(float blend);
};

}  // namespace gb
