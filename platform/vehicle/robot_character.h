// platform/vehicle/robot_character.h — the robot: an upright capsule that runs, turns and jumps.
//
// Lives beside a RigidBody (rotation frozen) and a CapsuleCollider whose bottom is at the object's origin.
// It reads the same kind of input record as a car: throttle runs forwards, brake walks backwards, steer
// turns, nitro sprints, jump jumps (from the ground, once per press). The autopilot can drive it.
#pragma once

#include "platform/engine/component.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/drive_input.h"

namespace gb {

class RigidBody;

class RobotCharacter final : public Component, public PhysicsStepListener, public Drivable {
    GB_COMPONENT(RobotCharacter)
public:
    DriveInput input;
    bool canControl = true;     // false: the input is ignored (it stands)
    float runSpeed = 7;         // m/s at full throttle
    float backSpeed = 3;        // m/s at full brake
    float sprintFactor = 1.4f;  // × runSpeed while nitro is held
    float turnRate = 160;       // degrees per second at full steer
    float acceleration = 30;    // m/s² of speed change on the ground
    float airControl = 0.25f;   // share of that in the air
    float jumpSpeed = 5.5f;     // m/s upwards at take-off
    float groundProbe = 0.2f;   // m below the feet that still counts as ground
    uint32_t groundLayerMask = kAllLayers;

    // State.
    bool grounded = false;
    float speed = 0;  // km/h, along the ground

    static void describe(ClassInfo& c);
    void OnEnable() override;
    void OnDisable() override;
    void prePhysicsStep(float dt) override;

    DriveInput& driveInput() override { return input; }
    Object& drivenObject() const override { return object(); }
    float forwardSpeed() const override;
    float maxSteerDegrees() const override { return turnRate * 0.25f; }

private:
    bool jumpHeld_ = false;
    float sinceJump_ = 1;
};

}  // namespace gb
