/*
 * Runs one Bullet world for the game and translates between its objects and the engine's
 * components. Components wait in a queue until a step or ray query flushes them into the world as
 * entries, which Bullet objects point back to through their user pointer. A fixed step pushes
 * object poses in, calls the listeners, advances Bullet once, pulls body poses out and then
 * compares the pairs in contact with those of the step before to send messages. Pairs are
 * remembered by entry id, not by pointer, so a message for something that has since left is
 * dropped. Between steps, renderPose() blends a body's last two poses for drawing.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/contacts.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/rigid_body.h"

namespace gb {

using physics_detail::Entry;
using physics_detail::EntryKind;

namespace {

// Solid pairs closer than this count as touching (Bullet keeps points slightly apart).
constexpr float kTouchSlop = 0.01f;

// Relies on addEntry() having stored the Entry's address, so an Entry must not move in memory
// while it is in the world.
Entry* entryOf(const btCollisionObject* co) {
    return co ? static_cast<Entry*>(co->getUserPointer()) : nullptr;
}

bool isDynamic(const Entry& e) {
    return e.kind == EntryKind::Body && e.body && !e.body->isKinematic();
}
bool isKinematicBody(const Entry& e) {
    return e.kind == EntryKind::Body && e.body && e.body->isKinematic();
}

// The same pair gives the same key in either order: 7 and 3 or 3 and 7 both put 3 in the high half
// and 7 in the low half.
uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}
uint32_t keyLo(uint64_t k) {
    return uint32_t(k >> 32);
}
uint32_t keyHi(uint64_t k) {
    return uint32_t(k & 0xffffffffu);
}

// Keeps layer numbers valid as shift counts and matrix rows: -1 becomes 0 and 40 becomes 31.
int clampLayer(int l) {
    return std::clamp(l, 0, 31);
}

}  // namespace

struct PhysicsWorld::Impl {
    // Bullet asks this when the bounds of two objects begin to overlap, not at each step. A
    // refused pair gets no contact test, so it can cause neither a push nor an event.
    struct Filter final : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Entry* a = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Entry* b = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (!a || !b || !a->id || !b->id) return false;
            if (a->body && a->body == b->body) return false;  // a body and its own volumes
            const bool ta = a->kind == EntryKind::Trigger, tb = b->kind == EntryKind::Trigger;
            if (ta && tb) return false;
            if (!isDynamic(*a) && !isDynamic(*b)) {
                // Only a volume meeting a kinematic body is worth a test among things physics never moves.
                if (!((ta && isKinematicBody(*b)) || (tb && isKinematicBody(*a)))) return false;
            }
            return world->layersCollide(a->layer, b->layer);
        }
    };

    // The key holds the two ids sorted by number, which loses the order Bullet had them in; idA
    // keeps it so that the normal's direction still has a meaning.
    struct Touch {
        uint64_t key;
        uint32_t idA;  // the side the normal points towards
        Vec3 point, normal;
        float impulse;
    };
    enum class EventKind : uint8_t { Exit, Enter, Collision };
    struct Event {
        EventKind kind;
        uint32_t a, b;  // ids; for trigger events `a` is the volume
        Vec3 point, normal;
        float impulse = 0;
    };

    // The world holds plain pointers to the four members before it. Members are destroyed in
    // reverse order, so the world must stay declared after them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;
    std::unordered_map<uint32_t, Entry*> byId;
    // Work buffers kept between steps to save allocations; reportContacts() swaps them with the
    // remembered pair lists.
    std::vector<uint64_t> overlapNow, touchKeys;
    std::vector<Touch> touchNow;
    std::vector<Event> events;

    // Returns null once an entry has left. One that came back has a new id, so its old id still
    // finds nothing.
    Entry* find(uint32_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

PhysicsWorld::PhysicsWorld(Game& game) : game_(game), impl_(std::make_unique<Impl>()) {
    impl_->world = std::make_unique<btDiscreteDynamicsWorld>(&impl_->dispatcher, &impl_->broadphase,
                                                             &impl_->solver, &impl_->config);
    world_ = impl_->world.get();
    world_->setGravity(toBt(gravity_));
    world_->setForceUpdateAllAabbs(false);  // static objects update their bounds only when moved
    impl_->filter.world = this;
    world_->getPairCache()->setOverlapFilterCallback(&impl_->filter);
    for (uint32_t& m : layerMatrix_) m = kAllLayers;
    game_.addSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    game_.removeSystem(this);
    // Bodies and colliders leave in their OnDisable; anything still here is taken out before Bullet goes.
    for (Entry* e : live_) {
        if (e->kind == EntryKind::Body)
            world_->removeRigidBody(static_cast<btRigidBody*>(e->co));
        else
            world_->removeCollisionObject(e->co);
        // Tells the owner it is out, so a later leaveWorld() or removeEntry() does nothing.
        // removeEntry() itself is not used in this loop because it erases from live_.
        e->id = 0;
    }
    live_.clear();
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet's own setGravity() passes over sleeping bodies, so the live bodies are told here as
    // well. The loop needs live_ to stay unchanged, which reinsertEntry() respects.
    for (Entry* e : live_)
        if (e->kind == EntryKind::Body && e->body) e->body->refresh();
}

// Writes both halves so the matrix stays symmetric: separating 2 and 5 clears bit 5 of row 2 and
// bit 2 of row 5. layersCollide() reads just one of them.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    a = clampLayer(a);
    b = clampLayer(b);
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return (layerMatrix_[clampLayer(a)] >> clampLayer(b)) & 1u;
}

// Bullet's group and mask bits are left open: which pairs meet is decided by the overlap filter above
// (layers, volumes, static pairs), and ray casts filter in their own callback.
constexpr int kGroup = 1, kMask = -1;

// --- entries --------------------------------------------------------------------------------------------

void PhysicsWorld::addEntry(Entry& e, btCollisionObject* co) {
    e.id = nextId_++;
    e.co = co;
    e.layer = clampLayer(e.layer);
    co->setUserPointer(&e);
    if (e.kind == EntryKind::Body)
        world_->addRigidBody(static_cast<btRigidBody*>(co), kGroup, kMask);
    else
        world_->addCollisionObject(co, kGroup, kMask);
    live_.push_back(&e);
    impl_->byId[e.id] = &e;
}

// Pairs with this entry are dropped without an Exit event. The id is zeroed last because the steps
// before it look things up by it; a second call returns at once.
void PhysicsWorld::removeEntry(Entry& e) {
    if (!e.id) return;
    if (e.kind == EntryKind::Body)
        world_->removeRigidBody(static_cast<btRigidBody*>(e.co));
    else
        world_->removeCollisionObject(e.co);
    forget(e.id);
    impl_->byId.erase(e.id);
    live_.erase(std::remove(live_.begin(), live_.end(), &e), live_.end());
    e.id = 0;
}

// Taking the object out and back makes Bullet find its pairs afresh, with new bounds and a new
// answer from the filter. The id and the remembered pairs stay, so a volume still overlapped does
// not send Enter twice.
void PhysicsWorld::reinsertEntry(Entry& e) {
    if (!e.id) return;
    if (e.kind == EntryKind::Body) {
        auto* rb = static_cast<btRigidBody*>(e.co);
        world_->removeRigidBody(rb);
        world_->addRigidBody(rb, kGroup, kMask);
    } else {
        world_->removeCollisionObject(e.co);
        world_->addCollisionObject(e.co, kGroup, kMask);
    }
}

// Erasing keeps the remaining keys in order, which the binary searches in reportContacts() depend
// on.
void PhysicsWorld::forget(uint32_t id) {
    auto involves = [id](uint64_t k) { return keyLo(k) == id || keyHi(k) == id; };
    std::erase_if(overlaps_, involves);
    std::erase_if(touches_, involves);
}

void PhysicsWorld::addStepListener(PhysicsStepListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

// Leaves a null in the slot instead of erasing, because a listener may remove itself or another
// while fixedStep() walks the list by index.
void PhysicsWorld::removeStepListener(PhysicsStepListener* l) {
    for (auto& p : listeners_)
        if (p == l) {
            p = nullptr;
            listenersDirty_ = true;
        }
}

// --- the step -------------------------------------------------------------------------------------------

void PhysicsWorld::queue(Component& c) {
    if (std::find(pending_.begin(), pending_.end(), &c) == pending_.end()) pending_.push_back(&c);
}

void PhysicsWorld::unqueue(Component& c) {
    std::erase(pending_, &c);
}

void PhysicsWorld::flushPending() {
    // Bodies first, so that their colliders join them rather than the static world.
    while (!pending_.empty()) {
        // Entering may queue more components. They land in the emptied pending_ and are taken in
        // the next round, without disturbing the vector being walked.
        std::vector<Component*> work;
        work.swap(pending_);
        std::stable_partition(work.begin(), work.end(),
                              [](Component* c) { return dynamic_cast<RigidBody*>(c); });
        for (Component* c : work) {
            // Something entering earlier in this round may have disabled this component, and
            // unqueue() searches pending_, not work.
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<RigidBody*>(c))
                rb->enterWorld();
            else if (auto* col = dynamic_cast<Collider*>(c))
                col->enterWorld();
        }
    }
}

// Poses go in before the listeners run, so listeners act on what game code last set. Contacts are
// reported last, when the objects already show their new poses.
void PhysicsWorld::fixedStep(Game&, float dt) {
    flushPending();
    pushPoses();
    const size_t n = listeners_.size();  // listeners added now run from the next step
    for (size_t i = 0; i < n; ++i)
        if (PhysicsStepListener* l = listeners_[i]) l->prePhysicsStep(dt);
    if (listenersDirty_) {
        // Compacting waits until the loop is over, as it shifts the indices.
        std::erase(listeners_, nullptr);
        listenersDirty_ = false;
    }
    world_->stepSimulation(dt, 0, dt);  // exactly one internal step of dt
    ++steps_;
    pullPoses();
    // Bullet finds contacts before it moves things; find them again where things now are, so that what is
    // reported (and what the next step's listeners see) is the pose the objects show.
    world_->performDiscreteCollisionDetection();
    reportContacts();
}

// The kind decides who moves the object: a volume under a body names that body in its entry too,
// yet its own collider pushes the pose.
void PhysicsWorld::pushPoses() {
    for (size_t i = 0; i < live_.size(); ++i) {
        Entry* e = live_[i];
        if (e->kind == EntryKind::Body)
            e->body->pushPose();
        else
            e->collider->pushPose();
    }
}

// Physics never moves static colliders or volumes, so there is nothing to read back from them.
void PhysicsWorld::pullPoses() {
    for (size_t i = 0; i < live_.size(); ++i)
        if (live_[i]->kind == EntryKind::Body) live_[i]->body->pullPose();
}

// Works in three stages: collect the pairs in contact now, compare them with the sorted lists of
// the previous step, then deliver the differences. A pair that stays in contact sends nothing
// further.
void PhysicsWorld::reportContacts() {
    Impl& m = *impl_;
    m.overlapNow.clear();
    m.touchNow.clear();
    const int count = m.dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        const int points = pm->getNumContacts();
        // Bullet keeps a manifold for a pair whose bounds overlap even while the shapes themselves
        // are apart.
        if (points == 0) continue;
        const Entry* a = entryOf(pm->getBody0());
        const Entry* b = entryOf(pm->getBody1());
        if (!a || !b || !a->id || !b->id) continue;
        int deepest = 0;
        float impulse = 0;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& mp = pm->getContactPoint(p);
            // Distance is negative when shapes overlap, so the smallest is the deepest: of 0.004
            // and -0.02 the second point is chosen. It supplies the position and normal, while the
            // impulse is summed over the points.
            if (mp.getDistance() < pm->getContactPoint(deepest).getDistance()) deepest = p;
            impulse += mp.getAppliedImpulse();
        }
        const btManifoldPoint& dp = pm->getContactPoint(deepest);
        const uint64_t key = pairKey(a->id, b->id);
        // A touch found where things now are has had no solver pass yet: its impulse is what it takes to
        // stop the closing motion.
        {
            const btVector3 n = dp.m_normalWorldOnB;  // towards body 0
            // upcast() gives null for a plain collision object, which then counts as standing
            // still with no inverse mass.
            const auto* ra = btRigidBody::upcast(pm->getBody0());
            const auto* rb = btRigidBody::upcast(pm->getBody1());
            btVector3 va(0, 0, 0), vb(0, 0, 0);
            btScalar inv = 0;
            if (ra) {
                va = ra->getVelocityInLocalPoint(dp.getPositionWorldOnA() - ra->getCenterOfMassPosition());
                inv += ra->getInvMass();
            }
            if (rb) {
                vb = rb->getVelocityInLocalPoint(dp.getPositionWorldOnB() - rb->getCenterOfMassPosition());
                inv += rb->getInvMass();
            }
            // Body 0 falling at 3 onto static ground with an upward normal closes at 3; with mass
            // 2 the inverse mass is 0.5 and the impulse 3 / 0.5 = 6. When neither side can be
            // pushed, inv is 0 and the division is skipped.
            const btScalar closing = -(va - vb).dot(n);
            if (inv > 0 && closing > 0) impulse = std::max(impulse, float(closing / inv));
        }
        if (a->kind == EntryKind::Trigger || b->kind == EntryKind::Trigger) {
            // A volume needs real overlap, while solids resting on each other may show a small gap
            // and still count as touching.
            if (dp.getDistance() <= 0) m.overlapNow.push_back(key);
        } else if (dp.getDistance() <= kTouchSlop) {
            m.touchNow.push_back(
                {key, a->id, fromBt(dp.getPositionWorldOnB()), fromBt(dp.m_normalWorldOnB), impulse});
        }
    }
    // The order serves the binary searches here and, after the swap below, those of the next step.
    // Compound shapes can produce the same key several times.
    std::sort(m.overlapNow.begin(), m.overlapNow.end());
    m.overlapNow.erase(std::unique(m.overlapNow.begin(), m.overlapNow.end()), m.overlapNow.end());
    // Several manifolds of one pair (compound shapes): keep the first, add up the impulses.
    std::stable_sort(m.touchNow.begin(), m.touchNow.end(),
                     [](const Impl::Touch& x, const Impl::Touch& y) { return x.key < y.key; });
    m.touchKeys.clear();
    // Merges in place, with w as the write position: keys 5, 5, 9 with impulses 1, 2, 4 become 5
    // with 3 and 9 with 4. touchKeys comes out sorted as a result.
    size_t w = 0;
    for (size_t r = 0; r < m.touchNow.size(); ++r) {
        if (w > 0 && m.touchNow[w - 1].key == m.touchNow[r].key) {
            m.touchNow[w - 1].impulse += m.touchNow[r].impulse;
            continue;
        }
        m.touchNow[w++] = m.touchNow[r];
        m.touchKeys.push_back(m.touchNow[r].key);
    }
    m.touchNow.resize(w);

    m.events.clear();
    // The key orders ids by number, so the volume may be in either half; the swap puts it first,
    // as Event expects.
    auto volumeFirst = [&](uint64_t k, Impl::EventKind kind) {
        uint32_t lo = keyLo(k), hi = keyHi(k);
        const Entry* el = m.find(lo);
        if (el && el->kind != EntryKind::Trigger) std::swap(lo, hi);
        m.events.push_back({kind, lo, hi, {}, {}, 0});
    };
    // With old pairs P and Q and new pairs Q and R, P sends Exit, R sends Enter and Q stays
    // silent. Exits are queued ahead of enters, and collisions come last.
    for (uint64_t k : overlaps_)
        if (!std::binary_search(m.overlapNow.begin(), m.overlapNow.end(), k))
            volumeFirst(k, Impl::EventKind::Exit);
    for (uint64_t k : m.overlapNow)
        if (!std::binary_search(overlaps_.begin(), overlaps_.end(), k))
            volumeFirst(k, Impl::EventKind::Enter);
    for (const Impl::Touch& t : m.touchNow)
        if (!std::binary_search(touches_.begin(), touches_.end(), t.key)) {
            // Whichever half of the key is not idA is the other side.
            uint32_t other = keyLo(t.key) == t.idA ? keyHi(t.key) : keyLo(t.key);
            m.events.push_back({Impl::EventKind::Collision, t.idA, other, t.point, t.normal, t.impulse});
        }
    // The lists are brought up to date before delivery, so when a handler removes an entry,
    // forget() clears its pairs from the lists the next step will compare with.
    overlaps_.swap(m.overlapNow);
    touches_.swap(m.touchKeys);

    // Deliver. Every call may deactivate, move or destroy things: both sides are looked up again before
    // each call, and an object that left the world (even if it came back) gets no stale event.
    std::vector<Impl::Event> events;
    // Delivery walks a local vector, so nothing a handler sets off can change the list under the
    // loop.
    events.swap(m.events);
    for (const Impl::Event& ev : events) {
        auto send = [&](bool aSide) {
            Entry* a = m.find(ev.a);
            Entry* b = m.find(ev.b);
            if (!a || !b) return;
            Object& self = aSide ? *a->object : *b->object;
            Object& other = aSide ? *b->object : *a->object;
            switch (ev.kind) {
                case Impl::EventKind::Enter:
                    Contacts::sendTriggerEnter(game_, self, other);
                    break;
                case Impl::EventKind::Exit:
                    Contacts::sendTriggerExit(game_, self, other);
                    break;
                case Impl::EventKind::Collision:
                    // The stored normal points towards side a. It is negated for side b, so either
                    // receiver gets a normal pointing towards itself.
                    Contacts::sendCollisionEnter(game_, self, other, ev.point, aSide ? ev.normal : -ev.normal,
                                                 ev.impulse);
                    break;
            }
        };
        // The moving side first (a vehicle's router before the volume), then the other side.
        send(false);
        send(true);
    }
    if (m.events.empty()) m.events.swap(events);  // keep the buffer
}

// The share of a fixed step that has passed since the last one: with a step of 0.02 and 0.005 left
// over, the result is 0.25. Time dropped by endFrame() is taken off first, otherwise the result
// would stick at 1 after a long frame.
float PhysicsWorld::interpolationAlpha() const {
    const Time& t = game_.time();
    const double residual = t.time - t.fixedTime - dropped_;
    return static_cast<float>(std::clamp(residual / t.fixedDeltaTime, 0.0, 1.0));
}

void PhysicsWorld::endFrame(Game& game) {
    // Mirror the frame loop: what it could not step in a frame is dropped, never carried.
    const Time& t = game.time();
    const double residual = t.time - t.fixedTime - dropped_;
    // With a step of 0.02 and a leftover of 0.09, the whole 0.09 goes into dropped_ and the
    // leftover restarts at 0. A negative leftover is brought back to 0 in the same way.
    if (residual > t.fixedDeltaTime + Time::kWakeTolerance || residual < 0) dropped_ += residual;
}

void PhysicsWorld::sceneUnloaded(Game&) {
    // If entries outlive the scene, their pairs are kept, so an overlap that goes on does not send
    // Enter again.
    if (live_.empty()) {
        overlaps_.clear();
        touches_.clear();
    }
}

// --- queries --------------------------------------------------------------------------------------------

namespace {
// Bullet meets convex shapes with an iterative cast whose error grows with the shape's size (centimetres on
// a ground box hundreds of metres long); boxes standing alone are met exactly here instead.
bool rayBox(const btCollisionObject& co, const btBoxShape& box, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    // In the box's own frame the box spans -h to h on each axis. The transform has no scale, so a
    // fraction along the ray is the same in both frames.
    const btTransform inv = co.getWorldTransform().inverse();
    const btVector3 a = inv * from, b = inv * to, d = b - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    // tmin is the latest entry into any of the three slabs and tmax the earliest exit; the ray is
    // inside the box between them.
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab either misses the box altogether or gets no limit from this
        // axis; dividing by d[i] would fail here.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        // For h = 1 and a ray from x = -5 to x = 5, t1 is 0.4 and t2 is 0.6. The ray enters
        // through the negative face, so side is -1.
        btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = s;
        }
        tmax = std::min(tmax, t2);
    }
    // No hit if the slabs share no stretch of the ray, the box lies behind the start, or it begins
    // beyond the end.
    if (tmax < tmin || tmax < 0 || tmin > 1) return false;
    if (tmin < 0 || axis < 0) {  // starts inside: met at once, facing back along the ray
        fraction = 0;
        normal = -(to - from).normalized();
        return true;
    }
    fraction = tmin;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    // The face normal was found in the box's frame and is turned into world space.
    normal = co.getWorldTransform().getBasis() * n;
    return true;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    uint32_t mask = kAllLayers;
    bool triggers = false;
    const RigidBody* ignore = nullptr;
    // Bullet asks this before casting against an object. Boxes are answered right here and then
    // refused, so Bullet does not test them a second time; a box inside a compound shape still
    // takes Bullet's own route.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = entryOf(co);
        if (!e || !e->id) return false;
        if (e->kind == EntryKind::Trigger && !triggers) return false;
        // This also skips the volumes that follow the ignored body, since their entries name it
        // too.
        if (ignore && e->body == ignore) return false;
        if (!((mask >> e->layer) & 1u)) return false;
        if (co->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            if (rayBox(*co, *static_cast<const btBoxShape*>(co->getCollisionShape()), m_rayFromWorld,
                       m_rayToWorld, f, n) &&
                f < m_closestHitFraction) {
                auto* self = const_cast<RayCallback*>(
                    this);  // the callback is ours; Bullet only sees it as const here
                // Lowering the closest fraction also makes Bullet discard later hits farther along
                // the ray, so boxes and other shapes compete for the same nearest hit.
                self->m_closestHitFraction = f;
                self->m_collisionObject = co;
                self->m_hitNormalWorld = n;
                self->m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, f);
            }
            return false;
        }
        return true;
    }
};
}  // namespace

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RaycastHit* hit, uint32_t layerMask, QueryTriggers triggers,
                            const RigidBody* ignore) {
    // Lets a query see colliders enabled since the last step.
    flushPending();
    const btVector3 a = toBt(from), b = toBt(to);
    // Segments shorter than about a millionth of a unit have no usable direction and count as a
    // miss. On a miss, hit is left untouched.
    if ((b - a).length2() < 1e-12f) return false;
    RayCallback cb(a, b);
    cb.mask = layerMask;
    cb.triggers = triggers == QueryTriggers::Collide;
    cb.ignore = ignore;
    world_->rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        const Entry* e = entryOf(cb.m_collisionObject);
        hit->object = e->object;
        // A hit on a body fills body and leaves collider null; a hit on a static collider or
        // volume does the opposite.
        hit->body = e->kind == EntryKind::Body ? e->body : nullptr;
        hit->collider = e->kind == EntryKind::Body ? nullptr : e->collider;
        hit->distance = cb.m_closestHitFraction * (b - a).length();
        hit->point = fromBt(cb.m_hitPointWorld);
        hit->normal = fromBt(cb.m_hitNormalWorld.normalized());
    }
    return true;
}

// The direction may have any length: (0, 0, 3) with maxDistance 10 ends 10 away, not 30. The
// negated test also refuses a NaN distance.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask, QueryTriggers triggers, const RigidBody* ignore) {
    Vec3 d = direction.normalized();
    if (d.lengthSq() == 0 || !(maxDistance > 0)) return false;
    return linecast(origin, origin + d * maxDistance, hit, layerMask, triggers, ignore);
}

// Looks upward for the nearest dynamic body in the world, passing over kinematic ones, and blends
// between its last two poses. Without such a body the object's own pose is returned.
Pose PhysicsWorld::renderPose(const Object& object) const {
    for (const Object* o = &object; o; o = o->parent()) {
        const RigidBody* rb = o->get<RigidBody>();
        if (!rb || !rb->inWorld() || rb->isKinematic()) continue;
        const Pose& a = rb->previousPose();
        const Pose& b = rb->currentPose();
        const float alpha = interpolationAlpha();
        Pose p{lerp(a.position, b.position, alpha), slerp(a.rotation, b.rotation, alpha)};
        if (o == &object) return p;
        const Quat inv = o->rotation().inverse();
        // The offset is measured from the body's current pose and reapplied to the blended one, so
        // children move rigidly with it: body at z = 10, child at 12, blended body at 9.5 puts the
        // child at 11.5.
        const Vec3 relPos = inv * (object.position() - o->position());
        const Quat relRot = inv * object.rotation();
        return {p.position + p.rotation * relPos, (p.rotation * relRot).normalized()};
    }
    return {object.position(), object.rotation()};
}

}  // namespace gb
