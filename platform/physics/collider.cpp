/*
 * Turns the sizes on a component into Bullet shapes and places them in the physics world. Enabling
 * a collider merely queues it; the world later calls enterWorld(), which either hands a solid
 * collider to the body above it or registers a standalone Bullet object through entry_. From then
 * on pushPose() carries object movement to that standalone object, and refresh() swaps in a newly
 * built shape. OnDisable() undoes both ways of being in the world, so partOf_ and entry_.id
 * together tell where a collider currently stands.
 */
#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/rigid_body.h"

namespace gb {

using physics_detail::EntryKind;

namespace {
// Mirrored objects have negative scale, while shape sizes must stay positive: (-2, 1, 1) becomes
// (2, 1, 1).
Vec3 absScale(Vec3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

Collider::~Collider() = default;

RigidBody* Collider::attachedBody() const {
    return object().getInParent<RigidBody>();
}

// Built on first use and cached, so a later change of size or scale has no effect until refresh()
// drops the cache. A failed build is not remembered: the next call tries, and logs, again.
btCollisionShape* Collider::shape() {
    if (!shape_) {
        shape_ = makeShape(absScale(object().lossyScale()));
        if (shape_) shape_->setUserPointer(this);
    }
    return shape_.get();
}

Pose Collider::worldPose() const {
    return {object().transformPoint(center), object().rotation()};
}

// Undoes the frame's position and rotation but not its scale: with an unrotated frame at x = 10
// and the collider at x = 12 the result is x = 2, even if the frame is scaled by 2.
Pose Collider::poseIn(const Object& frame) const {
    const Pose w = worldPose();
    const Quat inv = frame.rotation().inverse();
    return {inv * (w.position - frame.position()), (inv * w.rotation).normalized()};
}

// Entering waits for the world's next flush, which takes bodies first, so a body enabled after
// this collider is still found.
void Collider::OnEnable() {
    PhysicsWorld::of(game()).queue(*this);
}

// A solid collider under a body never gets a Bullet object of its own. Triggers skip that branch
// even under a body and stand alone, because they must overlap things without being part of the
// solid shape.
void Collider::enterWorld() {
    RigidBody* body = attachedBody();
    if (!isTrigger && body) {
        if (body->inWorld() && partOf_ != body) body->colliderChanged(*this, true);
        return;  // a body not yet in the world takes this collider when it enters
    }
    if (!inWorld()) enterStandalone();
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->unqueue(*this);
    leaveWorld();
    if (RigidBody* b = partOf_) {
        // Cleared before the body is told, so this collider no longer counts as held while
        // colliderChanged() runs.
        partOf_ = nullptr;
        b->colliderChanged(*this, false);  // the body's shape lets go of this one at once
    }
}

void Collider::OnDestroy() {
    // The Bullet object points at the shape without owning it, so the object has to go first.
    own_.reset();
    shape_.reset();
}

// Without a shape the collider simply stays out of the world. own_ survives leaveWorld() and is
// reused when the collider is enabled again.
void Collider::enterStandalone() {
    btCollisionShape* s = shape();
    if (!s) return;
    PhysicsWorld& w = PhysicsWorld::of(game());
    if (!own_) own_ = makeBullet<btCollisionObject>();
    own_->setCollisionShape(s);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for such an object, which the world needs for enter and exit,
    // but its solver applies no push.
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    own_->setCollisionFlags(flags);
    const Pose p = worldPose();
    own_->setWorldTransform(toBt(p.position, p.rotation));
    // Asleep: Bullet then leaves its bounds alone each step (moving it from game code updates them).
    own_->forceActivationState(ISLAND_SLEEPING);
    RigidBody* body = attachedBody();
    entry_.kind = isTrigger ? EntryKind::Trigger : EntryKind::Static;
    entry_.object = &object();
    entry_.collider = this;
    entry_.body = isTrigger ? body : nullptr;  // a body never meets its own volumes
    entry_.followsBody = isTrigger && body;
    // Events of a volume under a body name the body's object, while the layer below still comes
    // from the collider's own object.
    if (entry_.followsBody) entry_.object = &body->object();
    entry_.layer = object().layer();
    w.addEntry(entry_, own_.get());
    // Records the version that the transform above matches, so pushPose() has nothing to do until
    // the object moves.
    entry_.poseVersion = object().poseVersion();
}

void Collider::leaveWorld() {
    if (!inWorld()) return;
    if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->removeEntry(entry_);
    entry_.id = 0;
}

// A volume that follows a body is written at each call; other colliders are skipped while the pose
// version is unchanged.
void Collider::pushPose() {
    if (!own_) return;
    if (!entry_.followsBody && object().poseVersion() == entry_.poseVersion) return;
    const Pose p = worldPose();
    own_->setWorldTransform(toBt(p.position, p.rotation));
    // The object sleeps and the world does not refresh all bounds by itself, so without this call
    // the broadphase would keep looking in the old place.
    if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->bullet().updateSingleAabb(own_.get());
    entry_.poseVersion = object().poseVersion();
}

// Moving shape_ out empties the cache, so the next shape() call builds from the current sizes. If
// that build fails, a standalone collider leaves the world rather than keep a pointer to the old
// shape.
void Collider::refresh() {
    physics_detail::BulletPtr<btCollisionShape> old = std::move(shape_);  // kept until nothing refers to it
    if (partOf_) partOf_->refresh();
    if (own_ && inWorld()) {
        if (btCollisionShape* s = shape()) {
            own_->setCollisionShape(s);
            if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->reinsertEntry(entry_);
        } else {
            leaveWorld();
        }
    }
}

// --- shapes ---------------------------------------------------------------------------------------------

void BoxCollider::describe(ClassInfo& c) {
    c.field("size", &BoxCollider::size);
    c.field("center", &BoxCollider::center);
}

// Bullet takes half extents: size (2, 4, 6) with scale (1, 1, 2) gives (1, 2, 6). The negated test
// also turns away NaN, which a plain "<= 0" would let through.
physics_detail::BulletPtr<btCollisionShape> BoxCollider::makeShape(Vec3 s) {
    Vec3 h = gb::scale(size, s) * 0.5f;
    if (!(h.x > 0 && h.y > 0 && h.z > 0)) {
        game().log().f("BoxCollider on %s: size must be positive", object().name().c_str());
        return nullptr;
    }
    return makeBullet<btBoxShape>(toBt(h));
}

void SphereCollider::describe(ClassInfo& c) {
    c.field("radius", &SphereCollider::radius);
}

// A sphere cannot be stretched, so the largest axis counts: radius 0.5 with scale (1, 3, 2) gives
// 1.5.
physics_detail::BulletPtr<btCollisionShape> SphereCollider::makeShape(Vec3 s) {
    const float r = radius * std::max({s.x, s.y, s.z});
    if (!(r > 0)) {
        game().log().f("SphereCollider on %s: radius must be positive", object().name().c_str());
        return nullptr;
    }
    return makeBullet<btSphereShape>(r);
}

void CapsuleCollider::describe(ClassInfo& c) {
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
}

physics_detail::BulletPtr<btCollisionShape> CapsuleCollider::makeShape(Vec3 s) {
    const float r = radius * std::max(s.x, s.z);
    const float h = height * s.y;
    if (!(r > 0)) {
        game().log().f("CapsuleCollider on %s: radius must be positive", object().name().c_str());
        return nullptr;
    }
    // Bullet's capsule height is the distance between the cap centres: height 2 and radius 0.5
    // give 1. A height below two radii is held at 0, which leaves a sphere.
    return makeBullet<btCapsuleShape>(r, std::max(0.f, h - 2 * r));
}

void CylinderCollider::describe(ClassInfo& c) {
    c.field("radius", &CylinderCollider::radius);
    c.field("height", &CylinderCollider::height);
    c.field("axis", &CylinderCollider::axis);
}

// Bullet wants half extents with the height on the cylinder's own axis, so height is halved and
// radius is not. An axis value other than X or Z falls to the upright form.
physics_detail::BulletPtr<btCollisionShape> CylinderCollider::makeShape(Vec3 s) {
    if (!(radius > 0 && height > 0)) {
        game().log().f("CylinderCollider on %s: radius and height must be positive", object().name().c_str());
        return nullptr;
    }
    switch (axis) {
        case X:
            return makeBullet<btCylinderShapeX>(btVector3(height * s.x / 2, radius * s.y, radius * s.z));
        case Z:
            return makeBullet<btCylinderShapeZ>(btVector3(radius * s.x, radius * s.y, height * s.z / 2));
        default:
            return makeBullet<btCylinderShape>(btVector3(radius * s.x, height * s.y / 2, radius * s.z));
    }
}

void ConvexHullCollider::describe(ClassInfo&) {}

physics_detail::BulletPtr<btCollisionShape> ConvexHullCollider::makeShape(Vec3 s) {
    if (points.size() < 4) {
        game().log().f("ConvexHullCollider on %s: needs at least 4 points, has %zu", object().name().c_str(),
                       points.size());
        return nullptr;
    }
    auto hull = makeBullet<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the last point instead
    // of once per point.
    for (Vec3 p : points) hull->addPoint(toBt(gb::scale(p, s)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::describe(ClassInfo&) {}

void MeshCollider::setWedge(Vec3 size) {
    const float x = size.x / 2, y = size.y, z = size.z / 2;
    // Near edge on the ground, far edge raised; the bottom and sides close the solid.
    vertices = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}, {-x, y, z}, {x, y, z}};
    // For positive sizes the corners run so that the right-hand rule gives outward normals. Keep
    // that order when editing: 0, 4, 1 faces up the slope, 0, 1, 2 faces down.
    indices = {0, 4, 1, 1, 4, 5,   // slope
               2, 3, 4, 3, 5, 4,   // far face
               0, 1, 2, 1, 3, 2,   // bottom
               0, 2, 4, 1, 5, 3};  // sides
}

// Both triangles are wound to face up (+y). Like setWedge(), this fills the arrays only; a shape
// already built needs refresh().
void MeshCollider::setPlane(float width, float length) {
    const float x = width / 2, z = length / 2;
    vertices = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}};
    indices = {0, 2, 1, 1, 2, 3};
}

physics_detail::BulletPtr<btCollisionShape> MeshCollider::makeShape(Vec3 s) {
    if (vertices.empty() || indices.size() < 3 || indices.size() % 3 != 0) {
        game().log().f("MeshCollider on %s: needs triangles (%zu indices)", object().name().c_str(),
                       indices.size());
        return nullptr;
    }
    // Bullet reads vertices by these indices unchecked, so a bad one must be stopped here.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            game().log().f("MeshCollider on %s: index %u is outside its %zu vertices",
                           object().name().c_str(), i, vertices.size());
            return nullptr;
        }
    // The Bullet mesh keeps pointers into scaled_ and tris_ instead of copying them. Both are
    // filled completely before data() is taken, since growing a vector may move its buffer.
    scaled_.clear();
    for (Vec3 v : vertices) {
        const Vec3 p = gb::scale(v, s);
        scaled_.insert(scaled_.end(), {p.x, p.y, p.z});
    }
    tris_.assign(indices.begin(), indices.end());
    mesh_ =
        makeBullet<btTriangleIndexVertexArray>(int(tris_.size() / 3), tris_.data(), int(3 * sizeof(int)),
                                               int(vertices.size()), scaled_.data(), int(3 * sizeof(float)));
    return makeBullet<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace gb
