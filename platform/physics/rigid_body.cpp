/*
 * Wraps one Bullet rigid body for a game object and keeps the two poses in agreement. Enabling
 * creates the Bullet body and queues it; the world later has it enter, which gathers the colliders
 * into one compound shape and computes mass and inertia. From then on each step pushes game-side
 * moves into Bullet and pulls dynamic results back, with the object's pose version telling the two
 * directions apart. Bullet's origin is the centre of mass, so each pose crossing the border is
 * shifted by centerOfMass. Velocities written while inactive wait in pending_ until the next
 * enable.
 */
#include "platform/physics/rigid_body.h"

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/bullet_convert.h"

namespace gb {

using physics_detail::EntryKind;

// Copies configuration and the two switches only. The Bullet objects, the entry (id 0, so out of
// the world), pending velocities and stepped poses start fresh, so a copy never shares physics
// state with its source.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      centerOfMass(o.centerOfMass),
      friction(o.friction),
      restitution(o.restitution),
      kinematic_(o.kinematic_),
      freezeRotation_(o.freezeRotation_) {}

RigidBody::~RigidBody() = default;

void RigidBody::describe(ClassInfo& c) {
    c.field("mass", &RigidBody::mass);
    c.field("useGravity", &RigidBody::useGravity);
    c.reading<RigidBody>("isKinematic", [](const RigidBody& b) { return Value::of(b.isKinematic()); });
    c.reading<RigidBody>("velocity", [](const RigidBody& b) { return Value::of(b.velocity()); });
    c.reading<RigidBody>("speed", [](const RigidBody& b) { return Value::of(b.velocity().length()); });
}

// Looks the world up without creating it, unlike PhysicsWorld::of, so the result can be null and
// callers check it.
PhysicsWorld* RigidBody::world() const {
    return game().findService<PhysicsWorld>();
}

// --- lifecycle ------------------------------------------------------------------------------------------

void RigidBody::OnEnable() {
    if (!rb_) {
        if (!fallback_) fallback_ = makeBullet<btSphereShape>(0.05f);
        // Mass 1 and the small sphere are placeholders, because Bullet's constructor wants a
        // shape; build() replaces both on entry. No motion state is given, so poses travel only
        // through the world transform.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, fallback_.get());
        rb_ = makeBullet<btRigidBody>(info);
    }
    // A body that comes back starts at rest, unless game code wrote its velocity while it was away.
    const bool still = kinematic_;
    rb_->setLinearVelocity(pending_.linearSet && !still ? toBt(pending_.linear) : btVector3(0, 0, 0));
    rb_->setAngularVelocity(pending_.angularSet && !still && !freezeRotation_ ? toBt(pending_.angular)
                                                                              : btVector3(0, 0, 0));
    // Pending velocities are used once; the next disable and enable starts from rest again.
    pending_ = {};
    rb_->clearForces();
    PhysicsWorld::of(game()).queue(*this);
}

// Called when the queue is flushed; a second call while in the world does nothing.
void RigidBody::enterWorld() {
    if (inWorld()) return;
    PhysicsWorld& w = PhysicsWorld::of(game());
    build();
    const Vec3 p = object().position();
    const Quat q = object().rotation();
    // The object's pose is moved to the centre of mass along the object's own axes. With the
    // object at (10, 0, 0), unrotated, and centerOfMass (0, -0.5, 0), Bullet's origin becomes (10,
    // -0.5, 0).
    btTransform t = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(centerOfMass));
    rb_->setWorldTransform(t);
    rb_->setInterpolationWorldTransform(t);
    rb_->setInterpolationLinearVelocity(rb_->getLinearVelocity());
    rb_->setInterpolationAngularVelocity(rb_->getAngularVelocity());
    entry_.kind = EntryKind::Body;
    entry_.object = &object();
    entry_.body = this;
    entry_.collider = nullptr;
    entry_.layer = object().layer();
    w.addEntry(entry_, rb_.get());
    // Records the version just entered, so that the first pushPose() of a dynamic body does not
    // take it for a teleport. Equal prev_ and curr_ keep drawing from blending in a pose from
    // before the entry.
    entry_.poseVersion = object().poseVersion();
    prev_ = curr_ = {p, q};
}

// Includes inactive colliders in the search, since a part may have been switched off since the
// shape was built. Parts claimed by another body are left alone.
void RigidBody::releaseParts() {
    std::vector<Collider*> parts;
    object().getAllInChildren<Collider>(parts, true);
    for (Collider* c : parts)
        if (c->partOf() == this) c->setPartOf(nullptr);
}

// The entry leaves the world before the parts are released. On a plain disable the colliders stay
// out of the world; only when the body is being destroyed are the remaining active ones queued to
// stand alone.
void RigidBody::OnDisable() {
    if (PhysicsWorld* w = world()) {
        w->unqueue(*this);
        w->removeEntry(entry_);
    }
    releaseParts();  // the shape is rebuilt when the body comes back
    if (destroyed()) {
        // Colliders that stay active without their body become static.
        std::vector<Collider*> parts;
        object().getAllInChildren<Collider>(parts, false);
        for (Collider* c : parts)
            if (c->isActiveAndEnabled() && !c->inWorld()) PhysicsWorld::of(game()).queue(*c);
    }
}

void RigidBody::OnDestroy() {
    // Users go before what they use: the Bullet body holds a raw pointer to the compound, and the
    // compound may hold one to the fallback sphere.
    rb_.reset();
    compound_.reset();
    fallback_.reset();
}

namespace {
// Colliders that make up the body: on its object and below, stopping at objects with a body of their own.
void gatherParts(Object& o, const Object& root, std::vector<Collider*>& out) {
    // The root is exempt because it carries the very body being built; a descendant with its own
    // body ends the walk, along with everything below it.
    if (&o != &root && o.get<RigidBody>()) return;
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()))
            if (!col->destroyed() && col->enabled() && !col->isTrigger) out.push_back(col);
    for (Object* ch : o.children()) gatherParts(*ch, root, out);
}
}  // namespace

// Rebuilds the compound from scratch, so it serves both first entry and refresh(). Old claims are
// dropped first, so a collider that no longer qualifies does not stay marked as part of this body.
void RigidBody::build() {
    releaseParts();

    auto compound = makeBullet<btCompoundShape>(false);
    std::vector<Collider*> parts;
    gatherParts(object(), object(), parts);
    // Child shapes shift opposite to the centre of mass, cancelling the offset in the body's
    // transform. With centerOfMass (0, -0.5, 0), a collider at the object's origin sits at (0,
    // 0.5, 0) in the compound.
    const btTransform toCom(btQuaternion::getIdentity(), toBt(-centerOfMass));
    for (Collider* c : parts) {
        if (!c->dynamicAllowed() && !kinematic_) {
            game().log().f("RigidBody on %s: a %s cannot move with a dynamic body; it is left out",
                           object().name().c_str(), c->classInfo().name().c_str());
            continue;
        }
        btCollisionShape* s = c->shape();
        if (!s) continue;
        // Without this the same shape would be in the world twice, and the body would collide with
        // its own collider.
        c->leaveWorld();  // a collider that stood alone joins the body
        const Pose rel = c->poseIn(object());
        compound->addChildShape(toCom * toBt(rel.position, rel.rotation), s);
        c->setPartOf(this);
    }
    // Keeps the compound from being empty, so a body without usable colliders still has some
    // extent to compute inertia from.
    if (compound->getNumChildShapes() == 0) {
        if (!fallback_) fallback_ = makeBullet<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), fallback_.get());
    }
    // The body must point at the new compound before the move below frees the old one.
    rb_->setCollisionShape(compound.get());
    compound_ = std::move(compound);  // the old compound (if any) goes only now
    applyMassProps();
}

void RigidBody::applyMassProps() {
    // Written as a negation so that NaN is caught as well as zero and negative values. The
    // correction goes into the field itself, because the force methods multiply by it.
    if (!(mass > 0)) {
        game().log().f("RigidBody on %s: mass %g is not positive; 1 kg is used", object().name().c_str(),
                       double(mass));
        mass = 1;
    }
    // Read before setMassProps, which changes the static flag itself, and written back afterwards,
    // so the choice made here wins.
    int flags = rb_->getCollisionFlags();
    if (kinematic_) {
        rb_->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; a kinematic body must stay in the moving set.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        compound_->calculateLocalInertia(mass, inertia);
        rb_->setMassProps(mass, inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    rb_->setCollisionFlags(flags);
    rb_->updateInertiaTensor();
    // Bullet keeps (1 - damping) of the velocity per second: 0.05 leaves 95 % after one second.
    rb_->setDamping(std::clamp(drag, 0.f, 1.f), std::clamp(angularDrag, 0.f, 1.f));
    rb_->setFriction(friction);
    rb_->setRestitution(restitution);
    rb_->setAngularFactor(freezeRotation_ ? 0.f : 1.f);
    // Stops Bullet from overwriting this body's gravity with the world's when it is added, which
    // would undo useGravity = false.
    rb_->setFlags(rb_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    PhysicsWorld* w = world();
    const Vec3 g = w ? w->gravity() : Vec3{0, -9.81f, 0};
    rb_->setGravity(useGravity && !kinematic_ ? toBt(g) : btVector3(0, 0, 0));
    // The body never falls asleep, so it keeps being simulated even when it rests.
    rb_->forceActivationState(DISABLE_DEACTIVATION);
}

// Does nothing outside the world, since entering builds everything anyway.
void RigidBody::refresh() {
    if (!inWorld()) return;
    build();
    if (PhysicsWorld* w = world()) w->reinsertEntry(entry_);
}

void RigidBody::colliderChanged(Collider&, bool) {
    refresh();
}

// --- switches -------------------------------------------------------------------------------------------

void RigidBody::setKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (!inWorld()) return;
    applyMassProps();
    if (on) {
        rb_->setLinearVelocity(btVector3(0, 0, 0));
        rb_->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms; closing the gap makes it start with none.
        rb_->setInterpolationWorldTransform(rb_->getWorldTransform());
    }
    if (PhysicsWorld* w = world()) w->reinsertEntry(entry_);
}

void RigidBody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (rb_) {
        rb_->setAngularFactor(on ? 0.f : 1.f);
        if (on) rb_->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// --- velocities and forces ------------------------------------------------------------------------------

void RigidBody::settle() {
    // A body queued this frame enters now, so that its mass (set after it was added) is the one used.
    if (!inWorld() && isActiveAndEnabled()) PhysicsWorld::of(game()).flushPending();
}

Vec3 RigidBody::velocity() const {
    if (!isActiveAndEnabled()) return pending_.linearSet ? pending_.linear : Vec3{};
    return rb_ ? fromBt(rb_->getLinearVelocity()) : Vec3{};
}

// An active kinematic body ignores the call. While inactive, a zero also stores a zero spin, which
// a later setAngularVelocity() may replace.
void RigidBody::setVelocity(Vec3 v) {
    if (!isActiveAndEnabled()) {  // kept for the activation
        pending_.linearSet = true;
        pending_.linear = v;
        if (v == Vec3{}) {
            pending_.angularSet = true;
            pending_.angular = {};
        }
        return;
    }
    settle();
    if (!rb_ || kinematic_) return;
    rb_->setLinearVelocity(toBt(v));
    if (v == Vec3{}) rb_->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 RigidBody::angularVelocity() const {
    if (!isActiveAndEnabled()) return pending_.angularSet ? pending_.angular : Vec3{};
    return rb_ ? fromBt(rb_->getAngularVelocity()) : Vec3{};
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!isActiveAndEnabled()) {  // kept for the activation
        pending_.angularSet = true;
        pending_.angular = w;
        return;
    }
    settle();
    if (!rb_ || kinematic_) return;
    rb_->setAngularVelocity(freezeRotation_ ? btVector3(0, 0, 0) : toBt(w));
}

Vec3 RigidBody::pointVelocity(Vec3 p) const {
    if (!rb_ || !inWorld()) return {};
    // Bullet wants the offset from the centre of mass in world axes and adds spin × offset.
    // Spinning at 2 rad/s about y, a point 3 m away along x gains 6 m/s.
    return fromBt(rb_->getVelocityInLocalPoint(toBt(p) - rb_->getCenterOfMassPosition()));
}

void RigidBody::addForce(Vec3 v, ForceMode mode, Space space) {
    settle();
    if (!rb_ || !isActiveAndEnabled() || kinematic_) return;
    if (space == Space::Local) v = object().rotation() * v;
    switch (mode) {
        case ForceMode::Force:
            rb_->applyCentralForce(toBt(v));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on a 4 kg body is
            // applied as 12 N.
            rb_->applyCentralForce(toBt(v * mass));
            break;
        case ForceMode::Impulse:
            rb_->applyCentralImpulse(toBt(v));
            break;
        case ForceMode::VelocityChange:
            rb_->applyCentralImpulse(toBt(v * mass));
            break;
    }
}

void RigidBody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    settle();
    if (!rb_ || !isActiveAndEnabled() || kinematic_) return;
    // The lever arm starts at the centre of mass, not the object's origin; a force whose line
    // passes through it causes no spin.
    const btVector3 rel = toBt(p) - rb_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb_->applyForce(toBt(f), rel);
            break;
        case ForceMode::Acceleration:
            rb_->applyForce(toBt(f * mass), rel);
            break;
        case ForceMode::Impulse:
            rb_->applyImpulse(toBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            rb_->applyImpulse(toBt(f * mass), rel);
            break;
    }
}

void RigidBody::addTorque(Vec3 v, ForceMode mode, Space space) {
    settle();
    if (!rb_ || !isActiveAndEnabled() || kinematic_ || freezeRotation_) return;
    if (space == Space::Local) v = object().rotation() * v;
    const btVector3 t = toBt(v);
    switch (mode) {
        case ForceMode::Force:
            rb_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass does not matter: scale by the inertia tensor.
            const btVector3 scaled = rb_->getInvInertiaTensorWorld().inverse() * t;
            if (mode == ForceMode::Acceleration)
                rb_->applyTorque(scaled);
            else
                rb_->applyTorqueImpulse(scaled);
            break;
        }
    }
}

// --- poses ----------------------------------------------------------------------------------------------

Pose RigidBody::pose() const {
    if (!rb_ || !inWorld()) return {object().position(), object().rotation()};
    // Undoes the shift made on entry: a Bullet origin of (10, -0.5, 0) with centerOfMass (0, -0.5,
    // 0) gives back (10, 0, 0).
    const btTransform t =
        rb_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-centerOfMass));
    return {fromBt(t.getOrigin()), fromBt(t.getRotation()).normalized()};
}

void RigidBody::movePose(Vec3 p, Quat q) {
    if (!rb_) return;
    const btTransform t = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(centerOfMass));
    rb_->setWorldTransform(t);
    // A kinematic body keeps its old interpolation transform, so Bullet sees the move as motion
    // and can carry what it touches.
    if (!kinematic_) rb_->setInterpolationWorldTransform(t);
    object().setPoseFromPhysics(p, q);
    // Marks the new pose as already known to physics; otherwise the next pushPose() would treat it
    // as a teleport and reset prev_ and curr_.
    entry_.poseVersion = object().poseVersion();
}

void RigidBody::pushPose() {
    Object& o = object();
    // A dynamic body is pushed only if its object's version changed since the last exchange; a
    // kinematic one is pushed every step.
    if (!kinematic_ && o.poseVersion() == entry_.poseVersion) return;
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    const btTransform t = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(centerOfMass));
    rb_->setWorldTransform(t);
    if (!kinematic_) rb_->setInterpolationWorldTransform(t);  // a teleport, not a motion
    // Ray casts pick candidates by bounding box, so step listeners casting rays before Bullet
    // steps would otherwise find the body at its old place.
    if (PhysicsWorld* w = world()) w->bullet().updateSingleAabb(rb_.get());
    entry_.poseVersion = o.poseVersion();
    prev_ = curr_ = {p, q};
}

void RigidBody::pullPose() {
    if (kinematic_) return;
    const Pose p = pose();
    object().setPoseFromPhysics(p.position, p.rotation);
    // Taken after the write, so physics' own result is not pushed back as a teleport.
    entry_.poseVersion = object().poseVersion();
    // Shifts the pair by one step for drawing: between x = 1.0 and x = 1.2, a quarter of a step
    // draws at 1.05.
    prev_ = curr_;
    curr_ = p;
}

}  // namespace gb
