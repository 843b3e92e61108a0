// platform/physics/rigid_body.h — a body that physics moves: mass, velocity, forces, kinematic switch.
//
// The body's shape is every enabled collider on its object and on descendants that have no body of their
// own (trigger colliders excepted: they stay separate volumes that follow the body). The body enters the
// world when it becomes active and leaves it when it stops being active; a body that comes back starts at
// rest, at its object's pose. Moving the object from game code is a teleport seen by the next step.
// Forces and velocity changes on an inactive body are ignored.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

class btCompoundShape;
class btRigidBody;
class btSphereShape;

namespace gb {

// How addForce reads its vector.
enum class ForceMode : uint8_t {
    Force,           // newtons, over the coming step
    Acceleration,    // m/s², over the coming step; mass does not matter
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once; mass does not matter
};

// The frame a force or torque vector is written in.
enum class Space : uint8_t { World, Local };

class RigidBody final : public Component {
    GB_COMPONENT(RigidBody)
public:
    // Configuration (copied with a template; changes after the body entered the world: call refresh()).
    float mass = 1;             // kg, > 0
    float drag = 0;             // linear damping, share of velocity lost per second (0 … 1)
    float angularDrag = 0.05f;  // angular damping, likewise
    bool useGravity = true;
    Vec3 centerOfMass;      // in the object's frame, metres
    float friction = 0.6f;  // Coulomb friction of the body's contacts
    float restitution = 0;  // bounciness, 0 … 1

    RigidBody() = default;
    RigidBody(const RigidBody& o);
    ~RigidBody() override;
    static void describe(ClassInfo& c);

    // Kinematic: moved only by game code (its object's pose, every step); forces are ignored.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    // Frozen rotation: physics never turns it (game code still may).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    // Velocities written while the object is inactive are kept and taken when it becomes active (with
    // nothing written it comes back at rest); so are the kinematic flag and the object's pose.
    Vec3 velocity() const;  // m/s, world
    // Setting exactly zero also stops the spin (a respawn or a reset leaves the body at rest).
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // rad/s, world
    void setAngularVelocity(Vec3 w);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 v, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 v, ForceMode mode = ForceMode::Force, Space space = Space::World);

    // The pose physics holds for the object (equal to the object's pose after each step).
    Pose pose() const;
    // Sets the pose inside physics, keeping the velocity (no teleport of the object's children's state).
    void movePose(Vec3 position, Quat rotation);

    bool inWorld() const { return entry_.id != 0; }
    // Rebuilds the shape and mass after colliders or the configuration changed.
    void refresh();
    // The last two stepped poses of the object (for drawing between steps).
    const Pose& previousPose() const { return prev_; }
    const Pose& currentPose() const { return curr_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- for the world and colliders ----------------------------------------------------------------------
    void enterWorld();  // builds the shape from the colliders and enters at the object's pose
    void colliderChanged(Collider& c, bool added);  // a collider of this body was enabled or disabled
    void pushPose();  // object → Bullet if the object was moved by game code (or is kinematic)
    void pullPose();  // Bullet → object for a dynamic body
    physics_detail::Entry& entry() { return entry_; }
    btRigidBody* bullet() const { return rb_.get(); }

private:
    void build();
    void applyMassProps();
    void releaseParts();
    void settle();
    PhysicsWorld* world() const;

    bool kinematic_ = false;
    bool freezeRotation_ = false;
    // Velocities written while inactive, taken by the next OnEnable.
    struct Pending {
        bool linearSet = false, angularSet = false;
        Vec3 linear, angular;
    } pending_;
    physics_detail::BulletPtr<btCompoundShape> compound_;
    physics_detail::BulletPtr<btSphereShape> fallback_;  // the shape of a body without colliders
    physics_detail::BulletPtr<btRigidBody> rb_;
    physics_detail::Entry entry_;
    Pose prev_, curr_;
};

}  // namespace gb
