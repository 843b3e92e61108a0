// platform/vehicle/vehicle_autopilot.h — drives a car or the robot along way points at target speeds.
//
// Sits beside a VehicleController or a RobotCharacter and writes its input record every fixed step: it
// steers at the current way point, holds that point's target speed (slower into sharp turns and ahead of a
// slower point), and moves on once within `reachRadius`. With `loop` it laps; otherwise it stops at the end
// (a car brakes to a halt and holds the handbrake) and `finished` turns true. Used by the demo, by tests and
// to prove that levels and courses can be completed.
//
// The drifting style (cars only) slides through the turns: into a turn sharper than `driftEntryAngle` it
// kicks the rear out with a short pull of the handbrake (fast enough) or with full power and full lock
// (slower), then holds the slide on the throttle while counter-steering along its path of travel and
// towards the way point, until the car points where it goes again.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace gb {

class Drivable;
class Object;
class VehicleController;
struct DriveInput;

struct Waypoint {
    Vec3 position;           // world
    float targetSpeed = 40;  // km/h to hold towards this point
    bool jump = false;       // press jump on reaching it (the robot)
};

class VehicleAutopilot final : public Component {
    GB_COMPONENT(VehicleAutopilot)
public:
    std::vector<Waypoint> waypoints;
    bool loop = false;
    bool driving = true;     // false: hands off (the input record is left alone)
    float reachRadius = 5;   // m
    float brakingDecel = 6;  // m/s² it plans to brake with ahead of a slower point
    enum Style : int { Grip = 0, Drifting = 1 };
    int style = Grip;
    float driftEntryAngle = 25;      // degrees off the way point that start a slide
    float driftHandbrakeSpeed = 35;  // km/h from which a slide starts on the handbrake (else on power)
    float handbrakeKick = 0.35f;     // s of handbrake that start a slide
    float driftThrottle = 0.75f;     // throttle that holds a slide

    // State.
    int current = 0;  // index of the way point it heads for
    int reached = 0;  // way points passed in all
    int laps = 0;
    bool finished = false;

    static void describe(ClassInfo& c);
    // A path through the children of `parent` (course checkpoints, a level's markers), in order.
    void setPathFrom(const Object& parent, float targetSpeed, bool loopIt = false);
    void StartDriving();  // from the first point again
    void StopDriving();   // hands off
    void FixedUpdate() override;

    bool sliding() const { return sliding_; }

private:
    Drivable* drivable() const;
    void drift(VehicleController& car, DriveInput& in, Vec3 toPoint, float angleToPoint, float dt);
    bool sliding_ = false;
    float kick_ = 0;  // s of handbrake still to pull
};

}  // namespace gb
