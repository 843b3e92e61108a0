// platform/vehicle/drive_input.h — the plain input record a driver writes, and what can be driven.
//
// Whoever drives (the player's controls, the autopilot, a test) writes the record each frame or step; the
// vehicle or robot reads it in its physics step and never knows who wrote it.
#pragma once

namespace gb {

class Object;

struct DriveInput {
    float throttle = 0;   // 0 … 1
    float brake = 0;      // 0 … 1; with the automatic gearbox, held at a standstill it reverses
    float steer = 0;      // −1 (left) … 1 (right)
    float handbrake = 0;  // 0 … 1 (rear wheels)
    bool nitro = false;   // nitrous while held (cars with nitrous); the robot sprints
    bool jump = false;    // the robot jumps; cars ignore it
    bool shiftUp = false, shiftDown = false;  // manual gearbox only: one gear per press (cleared when read)
    void clear() { *this = DriveInput{}; }
};

// Something the autopilot can drive.
class Drivable {
public:
    virtual ~Drivable() = default;
    virtual DriveInput& driveInput() = 0;
    virtual Object& drivenObject() const = 0;
    virtual float forwardSpeed() const = 0;     // m/s along its heading, negative when going backwards
    virtual float maxSteerDegrees() const = 0;  // the wheel angle (or turn) a full steer gives now
};

}  // namespace gb
