// platform/physics/collider.h — shapes: box, sphere, capsule, cylinder, convex hull, static triangle mesh.
//
// A collider under a RigidBody (on its object or a descendant without a body of its own) is part of that
// body's shape. Any other collider is static: it never moves by physics, but game code may move its object
// (the next step sees the new place). A trigger collider (`isTrigger`) is a volume: it reports enter and
// exit and stops nothing; a trigger under a body follows that body.
// Sizes are in the object's frame and scaled by its world scale; the shape is built when the collider
// enters the world (the first physics step or query after it became active): after changing sizes or
// the trigger flag later, call refresh().
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace gb {

class RigidBody;

class Collider : public Component {
public:
    bool isTrigger = false;  // a volume: contacts are reported, nothing is stopped
    Vec3 center;             // offset of the shape in the object's frame, metres

    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}
    ~Collider() override;

    // The body this collider belongs to (the nearest RigidBody on its object or above), or null.
    RigidBody* attachedBody() const;
    // Rebuilds the shape after its sizes changed.
    void refresh();
    bool inWorld() const { return entry_.id != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- for the world and bodies -------------------------------------------------------------------------
    void enterWorld();  // joins its body, or stands alone as a static collider or a volume
    void leaveWorld();  // the standalone object leaves (contacts forgotten)
    // The shape in the object's frame, scaled, without the center offset; null when it cannot be built.
    btCollisionShape* shape();
    // The shape's pose relative to `frame` (the body's object), in the body's unscaled frame.
    Pose poseIn(const Object& frame) const;
    Pose worldPose() const;
    // Static and trigger colliders: object → Bullet when the object moved (or follows a body).
    void pushPose();
    physics_detail::Entry& entry() { return entry_; }
    RigidBody* partOf() const { return partOf_; }
    void setPartOf(RigidBody* b) { partOf_ = b; }
    // Whether a dynamic body may use this shape (triangle meshes may not).
    virtual bool dynamicAllowed() const { return true; }

protected:
    virtual physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) = 0;

private:
    void enterStandalone();
    physics_detail::BulletPtr<btCollisionShape> shape_;
    physics_detail::BulletPtr<btCollisionObject>
        own_;  // the static or trigger object, when not part of a body
    physics_detail::Entry entry_;
    RigidBody* partOf_ = nullptr;  // the body whose shape holds this collider's shape
};

class BoxCollider final : public Collider {
    GB_COMPONENT(BoxCollider)
public:
    Vec3 size = Vec3::one();  // full edge lengths, metres
    static void describe(ClassInfo& c);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;
};

class SphereCollider final : public Collider {
    GB_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  // metres; scaled by the largest axis of the world scale
    static void describe(ClassInfo& c);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;
};

// Upright (along the object's Y axis).
class CapsuleCollider final : public Collider {
    GB_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;  // metres
    float height = 2;     // total, caps included, metres (at least 2 × radius)
    static void describe(ClassInfo& c);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;
};

class CylinderCollider final : public Collider {
    GB_COMPONENT(CylinderCollider)
public:
    enum Axis : int { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;  // metres
    float height = 1;     // metres, along `axis`
    int axis = Y;
    static void describe(ClassInfo& c);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;
};

// The convex hull of a point cloud in the object's frame (a wedge for a ramp: its six corners).
class ConvexHullCollider final : public Collider {
    GB_COMPONENT(ConvexHullCollider)
public:
    std::vector<Vec3> points;  // at least 4 points, not all in one plane
    static void describe(ClassInfo& c);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;
};

// A static triangle mesh (roads, ramps, terrain): never part of a dynamic body.
class MeshCollider final : public Collider {
    GB_COMPONENT(MeshCollider)
public:
    std::vector<Vec3> vertices;     // object frame
    std::vector<uint32_t> indices;  // three per triangle, into `vertices`
    MeshCollider() = default;
    MeshCollider(const MeshCollider& o) : Collider(o), vertices(o.vertices), indices(o.indices) {}
    ~MeshCollider() override;
    static void describe(ClassInfo& c);
    bool dynamicAllowed() const override { return false; }

    // Fills the mesh with a ramp: `size` wide (x), high (y, at the far end) and long (z); the slope rises
    // from the near end (z = −length/2, height 0) to the far end, centred on the object.
    void setWedge(Vec3 size);
    // Fills the mesh with a flat quad of `width` × `length` lying at y = 0.
    void setPlane(float width, float length);

protected:
    physics_detail::BulletPtr<btCollisionShape> makeShape(Vec3 scale) override;

private:
    std::vector<float> scaled_;  // the vertices as Bullet reads them (kept alive with the shape)
    std::vector<int> tris_;
    physics_detail::BulletPtr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace gb
