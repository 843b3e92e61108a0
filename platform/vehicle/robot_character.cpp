/*
 * Moves a rigid body as a running, jumping character: while enabled it listens for physics steps,
 * and each step turns the input record into a rotation and a velocity. The ground probe comes
 * first because acceleration and jumping depend on it, and turning precedes running so that the
 * run follows the new heading.
 */
#include "platform/vehicle/robot_character.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"

namespace gb {

void RobotCharacter::describe(ClassInfo& c) {
    c.field("grounded", &RobotCharacter::grounded);
    c.field("speed", &RobotCharacter::speed);
    c.field("canControl", &RobotCharacter::canControl);
}

void RobotCharacter::OnEnable() {
    PhysicsWorld::of(game()).addStepListener(this);
    jumpHeld_ = false;
    // Already past the 0.15 s wait after a jump, so the first step can find the ground.
    sinceJump_ = 1;
    if (!get<RigidBody>())
        game().log().f("RobotCharacter on %s: no RigidBody on the same object; it cannot move",
                       object().name().c_str());
}

void RobotCharacter::OnDisable() {
    if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->removeStepListener(this);
}

float RobotCharacter::forwardSpeed() const {
    const RigidBody* rb = get<RigidBody>();
    return rb ? dot(rb->velocity(), object().forward()) : 0.f;
}

void RobotCharacter::prePhysicsStep(float dt) {
    RigidBody* rb = get<RigidBody>();
    if (!rb || !rb->inWorld() || rb->isKinematic()) return;
    // A blank record still runs through the step, so without control the robot slows to a stand
    // instead of coasting.
    DriveInput in = canControl ? input : DriveInput{};
    const Pose pose = rb->pose();
    const Vec3 up = Vec3::up();

    // Feet on the ground: a short ray from the lower body down past the soles.
    sinceJump_ += dt;
    RaycastHit hit;
    // Just after take-off the ground is still within the ray's reach, and without the wait the
    // robot would count as landed while rising.
    grounded = sinceJump_ > 0.15f &&
               PhysicsWorld::of(game()).raycast(pose.position + up * 0.3f, -up, 0.3f + groundProbe, &hit,
                                                groundLayerMask, QueryTriggers::Ignore, rb);

    // Turning.
    const float turn = std::clamp(in.steer, -1.f, 1.f) * turnRate * dt;
    Quat rot = pose.rotation;
    if (turn != 0) {
        rot = (Quat::angleAxis(turn, up) * rot).normalized();
        rb->movePose(pose.position, rot);
    }
    const Vec3 fwd = rot * Vec3::forward();

    // Running: the speed along the ground eases towards what the input asks.
    const float ahead = std::clamp(in.throttle, 0.f, 1.f) * runSpeed * (in.nitro ? sprintFactor : 1.f);
    const float back = std::clamp(in.brake, 0.f, 1.f) * backSpeed;
    Vec3 v = rb->velocity();
    const float vUp = v.y;
    Vec3 flat{v.x, 0, v.z};
    Vec3 flatFwd = Vec3{fwd.x, 0, fwd.z}.normalized();
    const Vec3 want = flatFwd * (ahead - back);
    Vec3 dv = want - flat;
    const float maxDv = acceleration * (grounded ? 1.f : airControl) * dt;
    // Limits the whole change vector, so changing direction costs as much as changing speed: a
    // 0.02 s step allows 0.6 m/s on the ground and 0.15 in the air.
    if (dv.length() > maxDv) dv = dv.normalized() * maxDv;
    flat += dv;

    float newUp = vUp;
    if (in.jump && !jumpHeld_ && grounded) {
        newUp = jumpSpeed;
        grounded = false;
        sinceJump_ = 0;
    }
    // Recorded even when no jump happened, so a button held through a landing does nothing until
    // it is released and pressed again.
    jumpHeld_ = in.jump;
    rb->setVelocity({flat.x, newUp, flat.z});
    speed = flat.length() * 3.6f;
}

}  // namespace gb
