// campaign/level_driver.h — who drives in the level scene: the player (keys, gamepad and the on-screen
// buttons, written into the driven vehicle's input record each physics step) or, with --autopilot, the
// autopilot along the level's way (the robot to its spot, then the car to the finish line).
//
// Neither drives while the on-screen controls are hidden (the count-in, a crash): the record is cleared.
// Keys: W / Up runs or accelerates, S / Down brakes (walks back), A D / Left Right steer, Space jumps (the
// robot) or pulls the handbrake (the car), Left Shift sprints (the robot); Escape presses the pause button,
// or the resume button while paused, as a finger would.
#pragma once

#include "platform/engine/game.h"
#include "platform/ui/controls.h"

namespace gb {

class LevelDriver final : public Component {
    GB_COMPONENT(LevelDriver)
    static void describe(ClassInfo& c);

    ObjectRef Controls;  // the scene's on-screen controls: nobody drives while they are hidden
    // The on-screen buttons, read while held.
    Handle<Button> robotLeft, robotRight, robotRun, robotJump;
    Handle<Button> left, right, gas, brake, handbrake;
    Handle<Button> pauseButton, resumeButton;  // what Escape presses

    void FixedUpdate() override;
    void Update() override;  // the autopilot's set-up (a vehicle it has not taken yet); the demo's next level

    bool autopilot() const;  // --autopilot was given

private:
    void takeOver(Object& vehicle, bool robot);
    ObjectRef robotTaken_, carTaken_;
    double wonAt_ = -1;  // game time the demo's level was won
};

}  // namespace gb
