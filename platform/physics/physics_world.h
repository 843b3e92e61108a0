// platform/physics/physics_world.h — the game's rigid-body world on Bullet: stepping, contacts, ray casts.
//
// One PhysicsWorld per game, created on first use (`PhysicsWorld::of(game)`); it takes part in the frame as
// a System and steps Bullet once per fixed step (0.02 s), after the fixed updates. Each step, in order:
//   1. poses set by game code since the last step are pushed into Bullet (a teleport: the body is seen at
//      its new place by this step; it keeps its velocity), kinematic bodies follow their objects;
//   2. step listeners run (vehicle controllers, the robot: wheel rays and tyre forces);
//   3. Bullet steps once by exactly the fixed step;
//   4. dynamic bodies write their poses back to their objects (without counting as a teleport);
//   5. contacts are reported: trigger enter / exit and collision enter, to both sides.
//
// A body or collider enters the world at the first step (or query) after it became active, and leaves it at
// once when it stops being active.
//
// Contacts. Trigger volumes are plain collision objects without contact response; an overlap is a real
// narrow-phase contact (a point at zero or negative distance), never the bounding-box test that Bullet's
// ghost objects stop at. Enter is reported once when an overlap begins, exit when it ends. An object that is
// deactivated leaves the world at once: its overlaps are forgotten without exit calls, and when it comes
// back inside a volume that is a new enter. Triggers never touch other triggers, never stop bodies and are
// skipped by ray casts unless asked for. Static colliders only meet bodies (never each other).
// Contacts go to the object of the rigid body (for colliders on a body's children too) or to the collider's
// own object when it has no body; `Contact::other` is the other side's object and its tag.
//
// Layers: an object's layer (0 … 31) is read when its collider or body enters the world; the layer matrix
// below decides which layers meet; ray casts take a mask of layers (bit n = layer n).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/math.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace gb {

class Collider;
class Object;
class RigidBody;

constexpr uint32_t kAllLayers = 0xffffffffu;

// Whether a query meets trigger volumes.
enum class QueryTriggers : uint8_t { Ignore, Collide };

struct RaycastHit {
    Object* object = nullptr;      // the object that takes contacts for what was hit (body or collider)
    RigidBody* body = nullptr;     // null for static colliders and triggers
    Collider* collider = nullptr;  // null when a rigid body was hit (its colliders form one shape)
    float distance = 0;            // from the ray origin, metres
    Vec3 point;                    // world
    Vec3 normal;                   // world, unit, facing the ray
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

// Something that runs in the physics step, after poses are pushed and before Bullet steps.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    virtual void prePhysicsStep(float dt) = 0;
};

namespace physics_detail {
// Deletes Bullet objects where their types are complete, so headers can hold them by forward declaration.
struct BulletDelete {
    template <class T>
    void operator()(T* p) const;  // instantiated in bullet_delete.cpp for the types we hold
};
template <class T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

enum class EntryKind : uint8_t { Body, Static, Trigger };
// What the world knows of one collision object. Owned by the RigidBody or Collider that made it.
struct Entry {
    uint32_t id = 0;  // 0 while out of the world; a new id every time it enters
    EntryKind kind = EntryKind::Static;
    Object* object = nullptr;  // takes the contacts
    RigidBody* body = nullptr;
    Collider* collider = nullptr;
    int layer = 0;
    uint64_t poseVersion = ~0ull;  // the object's pose version last pushed into Bullet
    bool followsBody = false;      // a trigger on a body's subtree: moved to its object every step
    btCollisionObject* co = nullptr;
};
}  // namespace physics_detail

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(Game& game);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The game's world, created and registered as a System on first use.
    static PhysicsWorld& of(Game& game) { return game.service<PhysicsWorld>(); }

    Vec3 gravity() const { return gravity_; }  // m/s², default (0, −9.81, 0)
    void setGravity(Vec3 g);

    // Layer matrix: whether bodies and colliders on layers a and b meet (default: every pair does).
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // The nearest hit along a ray of `maxDistance` metres (direction need not be unit). `ignore` skips one
    // body (a vehicle's own chassis). Returns false and leaves `hit` alone when nothing is hit.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore,
                 const RigidBody* ignore = nullptr);
    // The nearest hit on the segment from → to.
    bool linecast(Vec3 from, Vec3 to, RaycastHit* hit = nullptr, uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore, const RigidBody* ignore = nullptr);

    // Where to draw an object this frame: for a dynamic body (or anything below one) the pose between its
    // last two physics steps, by the share of a step accumulated since; otherwise the object's own pose.
    Pose renderPose(const Object& object) const;
    // Share of a fixed step accumulated but not yet stepped, 0 … 1 (valid from the frame's fixed steps on:
    // late updates, the end of the frame, drawing).
    float interpolationAlpha() const;

    // Listeners run in the order added; removal is safe at any time.
    void addStepListener(PhysicsStepListener* l);
    void removeStepListener(PhysicsStepListener* l);

    uint64_t stepCount() const { return steps_; }
    size_t objectCount() const { return live_.size(); }  // collision objects in the world

    // System.
    void fixedStep(Game& game, float dt) override;
    void endFrame(Game& game) override;
    void sceneUnloaded(Game& game) override;

private:
    // RigidBody and Collider enter and leave the world through these; nothing else reaches them.
    friend class RigidBody;
    friend class Collider;
    // A body or collider that became active enters the world at the next step or query, so that what a
    // builder sets right after adding it (sizes, trigger flag, mass, pose) is what enters.
    void queue(Component& c);
    void unqueue(Component& c);
    void flushPending();
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    void addEntry(physics_detail::Entry& e, btCollisionObject* co);  // gives it a fresh id
    void removeEntry(physics_detail::Entry& e);                      // forgets its contacts silently
    // Out and back in without losing its id or its contacts (shape or kinematic switch).
    void reinsertEntry(physics_detail::Entry& e);

    struct Impl;
    void pushPoses();
    void pullPoses();
    void reportContacts();
    void forget(uint32_t id);

    Game& game_;
    std::unique_ptr<Impl> impl_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t layerMatrix_[32];
    uint32_t nextId_ = 1;
    uint64_t steps_ = 0;
    double dropped_ = 0;  // game time the frame loop dropped (more steps than a frame takes)
    std::vector<physics_detail::Entry*> live_;  // every entry in the world, in insertion order
    std::vector<Component*> pending_;           // queued bodies and colliders, in activation order
    std::vector<PhysicsStepListener*> listeners_;
    bool listenersDirty_ = false;
    std::vector<uint64_t> overlaps_;  // trigger pairs overlapping after the last step, sorted
    std::vector<uint64_t> touches_;   // solid pairs touching after the last step, sorted
};

}  // namespace gb
