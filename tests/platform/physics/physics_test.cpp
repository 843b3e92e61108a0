// Rigid bodies, volumes and queries through the real frame loop and real Bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace gb;

namespace {

// Records the contacts its object is told of.
class ContactLog : public Component {
    GB_COMPONENT(ContactLog)
public:
    struct Item {
        std::string kind, tag;
        double time;
        Vec3 selfPos;
        float impulse;
    };
    std::vector<Item> items;
    void OnTriggerEnter(const Contact& c) override { add("enter", c); }
    void OnTriggerExit(const Contact& c) override { add("exit", c); }
    void OnCollisionEnter(const Contact& c) override { add("hit", c); }
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& i : items) n += i.kind == kind;
        return n;
    }
    const Item* first(const std::string& kind) const {
        for (auto& i : items)
            if (i.kind == kind) return &i;
        return nullptr;
    }

private:
    void add(const char* kind, const Contact& c) {
        items.push_back({kind, std::string(c.tag), game().time().time, object().position(), c.impulse});
    }
};

Object& ground(Game& g) {
    Object& o = g.createObject("Ground");
    o.setTag("ground");
    o.setPosition({0, -0.5f, 0});
    o.add<BoxCollider>().size = {200, 1, 200};
    return o;
}

Object& box(Game& g, const char* name, Vec3 at, Vec3 size = Vec3::one(), float mass = 1) {
    Object& o = g.createObject(name);
    o.setPosition(at);
    o.add<BoxCollider>().size = size;
    o.add<RigidBody>().mass = mass;
    return o;
}

Object& volume(Game& g, const char* name, const char* tag, Vec3 at, Vec3 size) {
    Object& o = g.createObject(name);
    o.setTag(tag);
    o.setPosition(at);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o;
}

// A body that glides along +Z without gravity at `speed` m/s.
Object& glider(Game& g, Vec3 at, float speed) {
    Object& o = box(g, "Glider", at);
    o.setTag("glider");
    auto* rb = o.get<RigidBody>();
    rb->useGravity = false;
    rb->refresh();
    rb->setVelocity({0, 0, speed});
    o.add<ContactLog>();
    return o;
}

}  // namespace

TEST(Physics, BodiesFallAndRestWhileKinematicBodiesStayPut) {
    Game g;
    ground(g);
    Object& fall = box(g, "Falling", {0, 5, 0});
    Object& kin = box(g, "Kinematic", {3, 2, 0});
    kin.get<RigidBody>()->setKinematic(true);
    Object& onKin = box(g, "OnKinematic", {3, 4, 0}, Vec3::one(), 50);
    g.run(3);
    EXPECT_NEAR(fall.position().y, 0.5f, 0.03f);  // resting on the ground, not sunk, not floating
    EXPECT_LT(fall.get<RigidBody>()->velocity().length(), 0.05f);
    EXPECT_EQ(kin.position(), (Vec3{3, 2, 0}));   // neither gravity nor a 50 kg box moves it
    EXPECT_NEAR(onKin.position().y, 3.f, 0.03f);  // and what lands on it rests on it

    // Game code moves a kinematic body; what sits on it is carried along.
    for (int i = 1; i <= 30; ++i) {
        kin.setPosition({3, 2 + 0.5f * i / 30, 0});
        g.frame(1.0 / 60);
    }
    g.run(0.5);
    EXPECT_NEAR(onKin.position().y, 3.5f, 0.05f);
}

TEST(Physics, ForceModesFollowTheirUnits) {
    struct Case {
        ForceMode mode;
        Space space;
        bool everyStep;  // Force and Acceleration act over one step; applied each step for 1 s here
        Vec3 input;
        Vec3 expectVelocity;
    };
    const float m = 4;
    const Case cases[] = {
        {ForceMode::Force, Space::World, true, {0, 0, 8}, {0, 0, 2}},            // 8 N / 4 kg × 1 s
        {ForceMode::Acceleration, Space::World, true, {0, 0, 3}, {0, 0, 3}},     // mass ignored
        {ForceMode::Impulse, Space::World, false, {0, 0, 8}, {0, 0, 2}},         // 8 N·s / 4 kg
        {ForceMode::VelocityChange, Space::World, false, {0, 0, 5}, {0, 0, 5}},  // mass ignored
        {ForceMode::VelocityChange, Space::Local, false, {0, 0, 5}, {5, 0, 0}},  // turned 90° right
    };
    for (const Case& c : cases) {
        Game g;
        Object& o = box(g, "Body", {0, 10, 0}, Vec3::one(), m);
        o.setEulerAngles({0, 90, 0});
        auto* rb = o.get<RigidBody>();
        rb->useGravity = false;
        rb->drag = 0;
        rb->angularDrag = 0;
        g.frame(1.0 / 60);
        rb->refresh();
        if (!c.everyStep) rb->addForce(c.input, c.mode, c.space);
        for (int i = 0; i < 50; ++i) {  // 50 fixed steps = 1 s
            if (c.everyStep) rb->addForce(c.input, c.mode, c.space);
            g.frame(0.02);
        }
        Vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expectVelocity.x, 0.02f) << int(c.mode);
        EXPECT_NEAR(v.z, c.expectVelocity.z, 0.02f) << int(c.mode);
    }
}

TEST(Physics, VolumesReportEnterAndExitWhereTheShapesReallyMeet) {
    Game g;
    // A 1 m box glides at 5 m/s through a 2 m deep volume centred at z = 10.
    volume(g, "Gate", "gate", {0, 0, 10}, {4, 4, 2});
    // A sphere volume whose bounding box the glider crosses by a corner only.
    Object& ball = g.createObject("Ball");
    ball.setTag("ball");
    ball.setPosition({2.15f, 0, 20});
    auto& sc = ball.add<SphereCollider>();
    sc.radius = 1.5f;
    sc.isTrigger = true;
    auto& volumeLog = ball.add<ContactLog>();
    Object& gl = glider(g, {0, 1.1f, 0}, 5);
    auto* log = gl.get<ContactLog>();
    g.run(6);
    // Enters when its front face (z + 0.5) reaches the near face (z = 9); leaves when its back passes 11;
    // each within the 0.1 m it moves in a step.
    ASSERT_EQ(log->count("enter"), 1);
    ASSERT_EQ(log->count("exit"), 1);
    EXPECT_NEAR(log->first("enter")->selfPos.z, 8.5f, 0.15f);
    EXPECT_NEAR(log->first("exit")->selfPos.z, 11.5f, 0.15f);
    EXPECT_EQ(log->first("enter")->tag, "gate");
    // The glider at x 0 ± 0.5, y 0.6 … 1.6 is inside the ball's box but never within its radius.
    EXPECT_EQ(volumeLog.count("enter"), 0);
    // Volumes stop nothing.
    EXPECT_NEAR(gl.get<RigidBody>()->velocity().z, 5.f, 1e-3f);
}

TEST(Physics, DeactivationForgetsOverlapsAndActivationInsideReportsEnter) {
    Game g;
    ground(g);
    Object& zone = volume(g, "Zone", "zone", {0, 1, 0}, {6, 2, 6});
    auto& zoneLog = zone.add<ContactLog>();
    Object& b = box(g, "Body", {0, 0.5f, 0});
    auto& log = b.add<ContactLog>();
    g.run(0.2);
    ASSERT_EQ(log.count("enter"), 1);
    EXPECT_EQ(zoneLog.count("enter"), 1);  // both sides are told, each with the other's tag
    EXPECT_EQ(zoneLog.items[0].tag, "Untagged");

    b.setActive(false);
    g.run(0.2);
    b.setActive(true);
    g.run(0.2);
    EXPECT_EQ(log.count("exit"), 0);  // forgotten, not exited
    EXPECT_EQ(log.count("enter"), 2);

    // A body moved out while inactive comes back at rest at its new place, outside: no further calls.
    b.get<RigidBody>()->setVelocity({0, 0, 30});
    b.setActive(false);
    b.setPosition({20, 0.5f, 0});
    b.setActive(true);
    g.run(0.5);
    EXPECT_NEAR(b.position().x, 20.f, 0.01f);
    EXPECT_EQ(log.count("exit"), 0);
    EXPECT_EQ(log.count("enter"), 2);

    // A teleport of an active body is seen by the next step: back inside, a new enter; out again, an exit.
    b.setPosition({0, 0.5f, 0});
    g.frame(0.02);
    EXPECT_EQ(log.count("enter"), 3);
    b.setPosition({-20, 0.5f, 0});
    g.frame(0.02);
    EXPECT_EQ(log.count("exit"), 1);

    // A volume deactivated while something is inside forgets it too.
    b.setPosition({0, 0.5f, 0});
    g.run(0.1);
    EXPECT_EQ(log.count("enter"), 4);
    zone.setActive(false);
    g.run(0.1);
    EXPECT_EQ(log.count("exit"), 1);
}

TEST(Physics, CollisionEnterReachesBothSidesOncePerTouch) {
    Game g;
    Object& gr = ground(g);
    auto& groundLog = gr.add<ContactLog>();
    Object& b = box(g, "Dropped", {0, 3, 0});
    b.setTag("crate");
    auto& log = b.add<ContactLog>();
    g.run(2);
    ASSERT_EQ(log.count("hit"), 1);  // one landing, however long it rests
    EXPECT_EQ(log.items[0].tag, "ground");
    EXPECT_GT(log.items[0].impulse, 1.f);  // about m·v = 1 kg × 7 m/s
    ASSERT_EQ(groundLog.count("hit"), 1);
    EXPECT_EQ(groundLog.items[0].tag, "crate");
    b.get<RigidBody>()->setVelocity({0, 6, 0});
    g.run(2);
    EXPECT_EQ(log.count("hit"), 2);  // lifted off and landed again
}

TEST(Physics, RayCastsReportTheNearestHitOnTheLayersAsked) {
    Game g;
    ground(g);
    Object& wall = g.createObject("Wall");
    wall.setPosition({0, 1, 10});
    wall.setLayer(3);
    wall.add<BoxCollider>().size = {4, 2, 1};
    volume(g, "Mist", "mist", {0, 1, 5}, {4, 2, 1});
    g.frame(0.02);
    auto& w = PhysicsWorld::of(g);

    RaycastHit hit;
    ASSERT_TRUE(w.raycast({0, 1, 0}, {0, 0, 2}, 50, &hit));  // direction need not be unit
    EXPECT_EQ(hit.object, &wall);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    EXPECT_FALSE(w.raycast({0, 1, 0}, {0, 0, 1}, 50, nullptr, ~(1u << 3)));  // wall's layer masked out
    EXPECT_FALSE(w.raycast({0, 1, 0}, {0, 0, 1}, 9));                        // too short
    ASSERT_TRUE(w.raycast({0, 1, 0}, {0, 0, 1}, 50, &hit, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.object->tag(), "mist");
    ASSERT_TRUE(w.linecast({0, 5, 0}, {0, -5, 0}, &hit));
    EXPECT_EQ(hit.object->name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);

    // Layers the matrix keeps apart do not meet: a body on layer 3 falls through a floor on layer 3.
    w.setLayerCollision(3, 3, false);
    Object& floor = g.createObject("Floor");
    floor.setLayer(3);
    floor.setPosition({30, 2, 0});
    floor.add<BoxCollider>().size = {4, 0.2f, 4};
    Object& b = box(g, "Ghost", {30, 4, 0});
    b.setLayer(3);
    b.get<RigidBody>()->refresh();
    b.setActive(false);
    b.setActive(true);  // enters the world again with its new layer
    g.run(1.5);
    EXPECT_LT(b.position().y, 1.f);
}

TEST(Physics, DrawingPosesLieBetweenTheLastTwoSteps) {
    Game g;
    Object& gl = glider(g, {0, 5, 0}, 10);
    Object& child = g.createObject("Marker", &gl);
    child.setLocalPosition({0, 1, 0});
    auto& w = PhysicsWorld::of(g);
    g.frame(0.02);
    g.frame(0.02);
    g.frame(0.01);  // half a step left over
    EXPECT_NEAR(w.interpolationAlpha(), 0.5f, 1e-3f);
    const float z = gl.position().z;
    Pose p = w.renderPose(gl);
    EXPECT_NEAR(p.position.z, z - 0.1f, 1e-3f);  // half of 10 m/s × 0.02 s behind the last step
    Pose c = w.renderPose(child);
    EXPECT_NEAR(c.position.y, 6.f, 1e-3f);
    EXPECT_NEAR(c.position.z, p.position.z, 1e-3f);

    // A frame longer than the loop steps (its time beyond eight steps is dropped) leaves no stale share.
    g.frame(0.3);
    g.frame(0.01);
    EXPECT_NEAR(w.interpolationAlpha(), 0.5f, 1e-3f);
}

TEST(Physics, EveryShapeRestsOnARoadMeshAtItsOwnHeight) {
    Game g;
    Object& road = g.createObject("Road");
    road.add<MeshCollider>().setPlane(200, 200);
    Object& ramp = g.createObject("Ramp");
    ramp.setPosition({0, 0, 40});
    ramp.add<MeshCollider>().setWedge({6, 3, 12});  // rises 3 m over 12 m towards +Z
    struct Case {
        const char* name;
        std::function<void(Object&)> add;
        float restY;  // the object's height when at rest on the road
    };
    const Case cases[] = {
        {"box",
         [](Object& o) {
             o.add<BoxCollider>().size = {1, 2, 1};
         },
         1.f},
        {"sphere", [](Object& o) { o.add<SphereCollider>().radius = 0.5f; }, 0.5f},
        {"capsule",
         [](Object& o) {
             auto& c = o.add<CapsuleCollider>();
             c.radius = 0.4f;
             c.height = 1.8f;
             c.center = {0, 0.9f, 0};
         },
         0.f},
        {"cylinder",
         [](Object& o) {
             auto& c = o.add<CylinderCollider>();
             c.radius = 0.5f;
             c.height = 1.2f;
         },
         0.6f},
        {"hull",
         [](Object& o) {
             o.add<ConvexHullCollider>().points = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 0}};
         },
         0.f},
    };
    std::vector<Object*> bodies;
    float x = -20;
    for (const Case& c : cases) {
        Object& o = g.createObject(c.name);
        o.setPosition({x += 6, 2, 0});
        c.add(o);
        auto& rb = o.add<RigidBody>();
        rb.setFreezeRotation(true);  // the capsule and the cylinder stand upright
        bodies.push_back(&o);
    }
    g.run(2.5);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->position().y, cases[i].restY, 0.03f) << cases[i].name;

    // The ramp's slope meets a ray from above with its own normal, halfway up at its middle.
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::of(g).raycast({0, 10, 40}, {0, -1, 0}, 20, &hit));
    EXPECT_EQ(hit.object, &ramp);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -3 / std::sqrt(3.f * 3 + 12 * 12), 1e-3f);

    // A mesh that does not hold together is refused with a log line, and the game goes on.
    Object& broken = g.createObject("Broken");
    auto& m = broken.add<MeshCollider>();
    m.vertices = {{0, 0, 0}, {1, 0, 0}};
    m.indices = {0, 1, 5};
    g.run(0.1);
    EXPECT_TRUE(g.log().contains("MeshCollider on Broken: index 5 is outside its 2 vertices"));
    EXPECT_FALSE(m.inWorld());
}

TEST(Physics, WritesMadeWhileInactiveTakeEffectOnActivation) {
    Game g;
    ground(g);
    Object& b = box(g, "Body", {0, 0.5f, 0});
    auto* rb = b.get<RigidBody>();
    g.run(0.2);

    // Velocity and pose written while away: it comes back there, moving.
    b.setActive(false);
    b.setPosition({10, 0.5f, 0});
    rb->setVelocity({0, 0, 4});
    EXPECT_EQ(rb->velocity(), (Vec3{0, 0, 4}));
    b.setActive(true);
    g.frame(0.02);
    EXPECT_NEAR(rb->velocity().z, 4, 0.3f);
    EXPECT_NEAR(b.position().x, 10, 0.01f);
    EXPECT_GT(b.position().z, 0.04f);

    // Nothing written: it comes back at rest.
    b.setActive(false);
    b.setActive(true);
    g.frame(0.02);
    EXPECT_LT(rb->velocity().length(), 0.2f);

    // Kinematic set while away: it hangs where it was put, and a velocity written with it is dropped.
    b.setActive(false);
    b.setPosition({20, 5, 0});
    rb->setKinematic(true);
    rb->setVelocity({3, 0, 0});
    b.setActive(true);
    g.run(0.5);
    EXPECT_EQ(b.position(), (Vec3{20, 5, 0}));
    b.setActive(false);
    rb->setKinematic(false);
    b.setActive(true);
    g.run(1.5);
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f) << "dynamic again: it falls";
}
