// campaign/robot_script.h — the robot form's contacts in the level scene: the transformation spot
// ("robot": the spot is used once, the "flip" parameter starts the fold into the car, the robot's second
// child shows) and the fail volumes ("finish": the level fails once).
//
// The fold animation's end calls `ToCar`, which asks the run controller to swap in the car.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class RobotScript final : public Component {
    GB_COMPONENT(RobotScript)
    static void describe(ClassInfo& c);

    void OnTriggerEnter(const Contact& contact) override;
    void ToCar();  // the fold has played: GamePlayScript.inst.ConvertToCar()

    bool failed() const { return isfinish_; }  // `isfinish`

private:
    bool isfinish_ = false;
};

}  // namespace gb
