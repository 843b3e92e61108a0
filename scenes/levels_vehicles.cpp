#include "scenes/levels_vehicles.h"

#include <memory>
#include <string>

#include "campaign/point_script.h"
#include "campaign/robot_fold.h"
#include "campaign/robot_script.h"
#include "extras/vehicle_nitro.h"
#include "platform/engine/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/render/mesh.h"

namespace gb::levels {

namespace {
constexpr int kVehicles = 10;
constexpr float kFoldSeconds = 1.4f;

const unsigned kPaint[kVehicles] = {0xd8322b, 0x2d6cdf, 0x2fbf4a, 0xe0a526, 0x9b4dff,
                                    0xf06292, 0x26c6da, 0xff7a1a, 0x8d6e63, 0xeceff1};

Object& part(Game& g, Object& parent, const char* name, Primitive shape, Vec3 pos, Vec3 scale,
             const std::shared_ptr<Material>& m) {
    Object& o = g.createObject(name, &parent);
    o.setLocalPosition(pos);
    o.setLocalScale(scale);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.shape = shape;
    r.size = Vec3::one();
    r.setSharedMaterial(m);
    return o;
}

Object& buildCar(Game& g, int n, Vec3 spot, float yaw, const ObjectRef& flash, const ObjectRef& effect,
                 const ObjectRef& blast) {
    Object& car = g.createObject("Car" + std::to_string(n));
    car.setPose(spot, Quat::euler(0, yaw, 0));
    car.setTag("Player");
    auto paint = Material::make(Color::hex(kPaint[n - 1]));
    paint->smoothness = 0.7f;
    auto glass = Material::make(Color::hex(0x1b2430));
    auto tyre = Material::make(Color::hex(0x151515));
    part(g, car, "Body", Primitive::Box, {0, 0.75f, 0}, {2.0f, 0.7f, 4.3f}, paint);
    part(g, car, "Cabin", Primitive::Box, {0, 1.35f, -0.2f}, {1.7f, 0.55f, 2.1f}, glass);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.95f : -0.95f, z = i < 2 ? 1.4f : -1.35f;
        Object& w = part(g, car, "Wheel", Primitive::Cylinder, {x, 0.38f, z}, {0.76f, 0.3f, 0.76f}, tyre);
        w.setLocalRotation(Quat::euler(0, 0, 90));
    }
    Object& lights = g.createObject("Lights", &car);
    for (float x : {-0.7f, 0.7f}) {
        Object& lamp = g.createObject("Lamp", &lights);
        lamp.setLocalPosition({x, 0.8f, 2.2f});
        lamp.add<Light>().kind = LightKind::Spot;
    }
    RigidBody& body = car.add<RigidBody>();
    body.mass = 1200;
    BoxCollider& hull = car.add<BoxCollider>();
    hull.size = {2.0f, 1.1f, 4.3f};
    hull.center = {0, 0.8f, 0};
    pointScript& ps = car.add<pointScript>();
    ps.flashImage = flash;
    ps.PointEffect = effect;
    ps.blastEffect = blast;
    car.add<VehicleNitro>();
    car.setActive(false);
    return car;
}

// The robot: its parts stand as a robot (child 0) and fold into the car's shape; child 1 is the burst shown
// while it transforms.
Object& buildRobot(Game& g, int n, Vec3 at, float yaw) {
    Object& robot = g.createObject("Robot" + std::to_string(n));
    robot.setPose(at, Quat::euler(0, yaw, 0));
    robot.setTag("Player");
    auto paint = Material::make(Color::hex(kPaint[n - 1]));
    auto metal = Material::make(Color::hex(0x9aa3ad));
    auto tyre = Material::make(Color::hex(0x151515));
    Object& body = g.createObject("Body", &robot);
    RobotFold& fold = robot.add<RobotFold>();
    struct Shape {
        const char* name;
        Primitive shape;
        Vec3 robotPos, robotScale, carPos, carScale;
        float carRoll;
        const std::shared_ptr<Material>* m;
    };
    const Shape shapes[] = {
        {"Torso",
         Primitive::Box,
         {0, 1.75f, 0},
         {1.3f, 1.2f, 0.7f},
         {0, 0.75f, 0},
         {2.0f, 0.7f, 4.3f},
         0,
         &paint},
        {"Head",
         Primitive::Box,
         {0, 2.6f, 0},
         {0.6f, 0.5f, 0.55f},
         {0, 1.35f, -0.2f},
         {1.7f, 0.55f, 2.1f},
         0,
         &metal},
        {"ArmL",
         Primitive::Box,
         {-0.9f, 1.7f, 0},
         {0.35f, 1.1f, 0.35f},
         {-0.95f, 0.38f, 1.4f},
         {0.76f, 0.3f, 0.76f},
         90,
         &tyre},
        {"ArmR",
         Primitive::Box,
         {0.9f, 1.7f, 0},
         {0.35f, 1.1f, 0.35f},
         {0.95f, 0.38f, 1.4f},
         {0.76f, 0.3f, 0.76f},
         90,
         &tyre},
        {"LegL",
         Primitive::Box,
         {-0.35f, 0.6f, 0},
         {0.45f, 1.2f, 0.45f},
         {-0.95f, 0.38f, -1.35f},
         {0.76f, 0.3f, 0.76f},
         90,
         &tyre},
        {"LegR",
         Primitive::Box,
         {0.35f, 0.6f, 0},
         {0.45f, 1.2f, 0.45f},
         {0.95f, 0.38f, -1.35f},
         {0.76f, 0.3f, 0.76f},
         90,
         &tyre},
    };
    for (const Shape& s : shapes) {
        Object& o = part(g, body, s.name, s.shape, s.robotPos, s.robotScale, *s.m);
        fold.parts.push_back({o.ref(), s.robotPos, s.carPos, Quat::identity(), Quat::euler(0, 0, s.carRoll),
                              s.robotScale, s.carScale});
    }
    Object& burst = g.createObject("TransformBurst", &robot);
    burst.setLocalPosition({0, 1.2f, 0});
    ParticleEffect& fx = burst.add<ParticleEffect>();
    fx.kind = ParticleKind::Sparks;
    fx.color = Color::hex(0x7fd3ff);
    fx.loop = false;
    fx.duration = kFoldSeconds;
    fx.playOnAwake = true;
    burst.setActive(false);
    Animator& anim = robot.add<Animator>();
    anim.addClip({"Fold", kFoldSeconds, "flip", true, "ToCar", false});
    RigidBody& rb = robot.add<RigidBody>();
    rb.mass = 90;
    rb.setFreezeRotation(true);
    CapsuleCollider& capsule = robot.add<CapsuleCollider>();
    capsule.radius = 0.6f;
    capsule.height = 2.8f;
    capsule.center = {0, 1.4f, 0};
    robot.add<RobotScript>();
    robot.setActive(false);
    return robot;
}
}  // namespace

int vehicleCount() {
    return kVehicles;
}

VehicleObjects buildLevelVehicles(Game& g, Vec3 spot, float yaw, const ObjectRef& flash,
                                  const ObjectRef& effect, const ObjectRef& blast) {
    VehicleObjects out;
    for (int n = 1; n <= kVehicles; ++n)
        out.cars.push_back(buildCar(g, n, spot, yaw, flash, effect, blast).ref());
    for (int n = 1; n <= kVehicles; ++n) out.robots.push_back(buildRobot(g, n, spot, yaw).ref());
    return out;
}

}  // namespace gb::levels
